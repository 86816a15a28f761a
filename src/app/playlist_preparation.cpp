/*
 * Prepares each playlist path for the browser's video and reports every change through a status
 * sink. Preparation walks the paths in order. It checks each file and sniffs its first bytes. An
 * F4V or MP4 is passed on by address, and an FLV gets a remuxed copy, reused or built in
 * RemuxCache, before the cache is trimmed. Every change goes through Update, which hands the whole
 * item list to the sink. WriteStatusFile puts such a list on disk as the status script, and
 * BackgroundPreparation runs the walk on a jthread whose stop token cuts it short.
 */
#include "app/playlist_preparation.h"

#include <chrono>
#include <exception>
#include <memory>
#include <system_error>

#include "base/file_bytes.h"
#include "base/file_stream.h"

namespace plumo::app {

namespace fs = std::filesystem;

namespace {

// The first bytes tell an FLV from an F4V or MP4.
constexpr size_t kHeadSize = 12;

// Reads at most kHeadSize bytes; a shorter file passes only the bytes it has to SniffSource.
media::SourceKind KindOf(const fs::path& source) {
  uint8_t head[kHeadSize];
  const size_t got = FileStream::OpenRead(source)->Read(head, sizeof(head));
  return media::SniffSource(std::span<const uint8_t>(head, got));
}

// One run over a list. It holds references to the caller's paths, settings and sink, so it lives
// only for the PreparePlaylist call that builds it.
class Preparation {
 public:
  Preparation(const std::vector<std::string>& paths, const PreparationSettings& settings,
              const StatusSink& sink, std::stop_token stop)
      : paths_(paths),
        settings_(settings),
        sink_(sink),
        stop_(std::move(stop)),
        cache_(settings.cache_folder, settings.cache_limit),
        items_(WaitingStatus(paths)) {}

  void Run() {
    // The stop is checked before each item; items not reached keep their waiting state.
    for (size_t i = 0; i < paths_.size() && !stop_.stop_requested(); ++i) {
      // A stop during a remux ends the run at once. Any other exception fails only this item, with
      // its text as the reason, and the loop goes on.
      try {
        Prepare(i);
      } catch (const media::ERemuxStopped&) {
        return;
      } catch (const std::exception& error) {
        Fail(i, error.what());
      }
    }
  }

 private:
  void Prepare(size_t i) {
    const fs::path source = PathFromText(paths_[i]);
    std::error_code error;
    // An error from the check counts as not found, so an unreadable path fails the item instead of
    // throwing.
    if (!fs::is_regular_file(source, error)) return Fail(i, "file not found");
    switch (KindOf(source)) {
      case media::SourceKind::kUnknown:
        return Fail(i, "not an FLV or F4V file");
      // An F4V or MP4 plays from its own location, so nothing is cached for it.
      case media::SourceKind::kIsoMedia:
        return Ready(i, FileAddress(paths_[i]));
      case media::SourceKind::kFlv:
        break;
    }
    // Size and write time are part of the name, so an edited source never matches an old cache
    // file. These two calls throw on failure, and the throw reaches Run, which fails the item.
    const std::string name = CacheFileName(paths_[i], fs::file_size(source),
                                           fs::last_write_time(source).time_since_epoch().count());
    if (!cache_.Reuse(name)) Remux(i, source, name);
    // The name joins kept_ before eviction, so the file just made or reused, and every earlier
    // file of this list, survive the trim even when they alone exceed the limit.
    kept_.push_back(name);
    cache_.Evict(kept_);
    Ready(i, FileAddress(PathText(cache_.PathOf(name))));
  }

  // Writes the remuxed copy under a part name and renames it only once complete, so a file under
  // its final name is always whole.
  void Remux(size_t i, const fs::path& source, const std::string& name) {
    // The sink learns at once that work began, before any progress arrives.
    Update(i, ItemState::kPreparing, 0);
    std::error_code error;
    // A failure to create the folder is ignored here.
    fs::create_directories(cache_.folder(), error);
    const fs::path part = cache_.PathOf(name + settings_.part_suffix);
    try {
      {
        auto input = FileStream::OpenRead(source);
        auto output = FileStream::Create(part);
        // Starting the clock at now means the first progress report waits a full interval.
        auto written = std::chrono::steady_clock::now();
        settings_.remux(*input, *output, [&](int percent) {
          const auto now = std::chrono::steady_clock::now();
          // Progress is sent only when the percent changed and the interval has passed. With 250
          // ms, a step to 3 % at 100 ms is dropped and a step to 5 % at 260 ms is sent.
          if (percent != items_[i].percent && now - written >= settings_.progress_interval) {
            Update(i, ItemState::kPreparing, percent);
            written = now;
          }
          // Returning false is how a stop request reaches the remuxer.
          return !stop_.stop_requested();
        });
      }
      fs::rename(part, cache_.PathOf(name));
    } catch (...) {
      // Any failure, a stop included, removes the part file. The rethrow lets Run tell a stop from
      // an error.
      fs::remove(part, error);
      throw;
    }
  }

  void Update(size_t i, ItemState state, int percent) {
    items_[i].state = state;
    items_[i].percent = percent;
    // The sink gets the whole list on every change, not only this item.
    sink_(items_);
  }

  void Ready(size_t i, std::string address) {
    items_[i].address = std::move(address);
    Update(i, ItemState::kReady, 100);
  }

  void Fail(size_t i, std::string reason) {
    items_[i].reason = std::move(reason);
    // The last percent is kept, so a failed remux shows how far it got.
    Update(i, ItemState::kFailed, items_[i].percent);
  }

  const std::vector<std::string>& paths_;
  const PreparationSettings& settings_;
  const StatusSink& sink_;
  std::stop_token stop_;
  RemuxCache cache_;
  std::vector<ItemStatus> items_;
  // The cache files of this list: they stay while it plays, whatever their age.
  std::vector<std::string> kept_;
};

}  // namespace

std::vector<ItemStatus> WaitingStatus(const std::vector<std::string>& paths) {
  std::vector<ItemStatus> items;
  for (const std::string& path : paths) {
    // Only the name is set; the rest stays at the ItemStatus defaults.
    ItemStatus item;
    item.name = FileNameOf(path);
    items.push_back(std::move(item));
  }
  return items;
}

void PreparePlaylist(const std::vector<std::string>& paths, const PreparationSettings& settings,
                     const StatusSink& sink, std::stop_token stop) {
  Preparation(paths, settings, sink, std::move(stop)).Run();
}

bool WriteStatusFile(const fs::path& file, const std::vector<ItemStatus>& items) {
  const std::string text = StatusScript(items);
  // The new text goes beside the target, so the rename is a move within one folder.
  fs::path fresh = file;
  fresh += ".new";
  try {
    // A failed write returns false and leaves the target untouched.
    WriteFileBytes(fresh, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  } catch (const std::exception&) {
    return false;
  }
  // Up to 100 tries 20 ms apart, about two seconds, while a reader may hold the target.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::error_code error;
    fs::rename(fresh, file, error);
    if (!error) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::error_code error;
  // The leftover file is removed so a failed attempt leaves nothing beside the target.
  fs::remove(fresh, error);
  return false;
}

// The lambda owns moved copies of the paths, settings and sink, so the caller's values may go away
// after construction. The jthread hands the lambda its own stop token.
BackgroundPreparation::BackgroundPreparation(std::vector<std::string> paths,
                                             PreparationSettings settings, StatusSink sink)
    : thread_([this, paths = std::move(paths), settings = std::move(settings),
               sink = std::move(sink)](std::stop_token stop) {
        try {
          PreparePlaylist(paths, settings, sink, stop);
        } catch (...) {
          // A status that cannot be written leaves the page waiting; the window goes on.
        }
        // Set however the work ends: finished, stopped or failed. finished_ is declared before
        // thread_, so it exists before the thread can set it.
        finished_ = true;
      }) {}

// The jthread's destructor requests the stop and joins, so destruction waits until the current
// item notices the stop.
BackgroundPreparation::~BackgroundPreparation() = default;

}  // namespace plumo::app
