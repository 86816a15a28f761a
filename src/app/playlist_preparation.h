#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "app/remux_cache.h"
#include "app/video_status.h"
#include "base/stream.h"
#include "media/remux.h"

namespace plumo::app {

using Remuxer = std::function<media::RemuxSummary(Stream& source, Stream& sink,
                                                  const media::RemuxProgress& progress)>;
// Told the whole list's status after every change, from the thread doing the work.
using StatusSink = std::function<void(const std::vector<ItemStatus>& items)>;

struct PreparationSettings {
  std::filesystem::path cache_folder;
  uint64_t cache_limit = kRemuxCacheLimit;
  // Ends the name of a file being written, so two running copies never write the same one
  // and a file cut short is never taken for a finished one.
  std::string part_suffix = ".part";
  // The page reads the status four times a second: progress is not written more often.
  std::chrono::milliseconds progress_interval{250};
  Remuxer remux = media::RemuxFlvToMp4;
};

// Every item waiting, named as the page shows it.
std::vector<ItemStatus> WaitingStatus(const std::vector<std::string>& paths);

// Gets the playlist ready for the browser's video, item by item in order: an F4V or MP4 plays
// as it is, an FLV is remuxed into the cache (or found there), anything else is refused with
// its reason. Returns when every item is settled or when `stop` is requested; a remux cut
// short by the stop leaves no file behind.
void PreparePlaylist(const std::vector<std::string>& paths, const PreparationSettings& settings,
                     const StatusSink& sink, std::stop_token stop = {});

// Writes the status script to `file` so a reader never sees half of it: the text goes to a
// file beside it that then takes its name. A page reading the file at that moment can hold
// the name for an instant; the move is tried again for a while. False when it never went.
bool WriteStatusFile(const std::filesystem::path& file, const std::vector<ItemStatus>& items);

// PreparePlaylist on a thread of its own, so the window keeps answering during a long remux.
// Destroying it stops the work and waits until it has stopped.
class BackgroundPreparation {
 public:
  BackgroundPreparation(std::vector<std::string> paths, PreparationSettings settings,
                        StatusSink sink);
  ~BackgroundPreparation();
  BackgroundPreparation(const BackgroundPreparation&) = delete;
  BackgroundPreparation& operator=(const BackgroundPreparation&) = delete;

  bool finished() const { return finished_; }

 private:
  std::atomic<bool> finished_{false};
  std::jthread thread_;
};

}  // namespace plumo::app
