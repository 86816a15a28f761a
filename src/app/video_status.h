#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plumo::app {

// The script the program writes beside the player page for the page's browser-video fallback
// to read again and again; the fallback's <video> names it.
inline constexpr char kStatusFileName[] = "list.js";
// The fallback's own script, shipped beside the program.
inline constexpr char kFallbackScriptName[] = "FlvVideo.js";

// Where a playlist item stands on its way to the browser's video.
enum class ItemState { kWaiting, kPreparing, kReady, kFailed };

struct ItemStatus {
  std::string name;  // the file's name as the user knows it, "a.flv"
  ItemState state = ItemState::kWaiting;
  int percent = 0;      // of the remux, while preparing
  std::string address;  // when ready: what the video plays
  std::string reason;   // when failed: "file not found", "VP6 video needs a Flash runtime", ...
};

// The one line the page shows for the item: "Preparing a.flv (42 %)" until it is ready,
// "Cannot play b.flv: file not found" when it never will be, nothing once it is ready.
std::string ItemLine(const ItemStatus& item);

// The text of the status file: one call of the page's `plumoStatus` with every item and
// whether the list is settled (no item still waiting or preparing). Plain ASCII, whatever the
// names hold, so the page reads it right in any code page; valid ES5.
std::string StatusScript(const std::vector<ItemStatus>& items);

// The name part of a path, after its last backslash or slash.
std::string FileNameOf(std::string_view path);

// A local file's address for the video: "file:///C:/My%20Videos/a.mp4". Backslashes become
// slashes and the characters an address reads as syntax are escaped; letters beyond ASCII
// stay as they are, for the browser to encode as it does for its own file addresses.
std::string FileAddress(std::string_view path);

// The page lines the fallback adds inside the movie's <object>: a 600 x 355 <video> with
// controls, the line area over it and the script that drives both.
const std::vector<std::string>& VideoFallbackLines();

// The player page with the fallback inserted before its closing "</object>" line; the lines
// before it stay exactly as they were.
std::vector<std::string> WithVideoFallback(std::vector<std::string> page);

}  // namespace plumo::app
