// Shots wait in a short queue; one that finds it full is refused with a
// message rather than held, since a disk that slow would only make a longer
// queue. The writer starts with the first shot, from the window's thread,
// and so inherits its blocked Ctrl+C.
#include "host/sdl/sdl_screenshot.h"

#include "host/sdl/sdl_overlay.h"
#include "host/sdl/sdl_pictures_folder.h"
#include "host/sdl/sdl_screenshot_file.h"

#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr std::size_t MAX_WAITING = 4;

struct shot_T {
    frame_T frame;
    std::tm when;
    std::string program;
};

std::mutex queue_lock;
std::condition_variable queue_signal;
std::deque<std::unique_ptr<shot_T>> waiting;  // under queue_lock
bool finishing = false;                       // under queue_lock
std::thread writer;

// Why the folder the user named is not the one used, said with the first
// shot that finds it so (and again only should the reason change).
std::string passed_over_said;  // the writer's

std::string newlyPassedOver(const pictures_folder_T& folder) {
    if (folder.passed_over.empty() || folder.passed_over == passed_over_said) return "";
    passed_over_said = folder.passed_over;
    return folder.passed_over;
}

void save(const shot_T& shot) {
    const pictures_folder_T pictures = picturesFolder();
    const std::string& folder = pictures.path;
    const std::string passed_over = newlyPassedOver(pictures);
    if (!passed_over.empty()) {
        std::fprintf(stderr, "%s: %s; screenshots go to %s\n", shot.program.c_str(), passed_over.c_str(),
                     folder.c_str());
    }
    std::string because = passed_over.empty() ? "" : "\n" + passed_over + ".";
    if (!because.empty())
        because[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(because[1])));
    const screenshot_result_T result = writeScreenshot(shot.frame, folder, shot.program, shot.when);
    if (result.written) {
        std::fprintf(stderr, "%s: screenshot saved as %s\n", shot.program.c_str(), result.path.c_str());
        postMessage(("Screenshot saved as " + result.path + because).c_str(), true);
    } else {
        std::fprintf(stderr, "%s: cannot save a screenshot in %s: %s\n", shot.program.c_str(), folder.c_str(),
                     result.error.c_str());
        postMessage(("No screenshot saved in " + folder + ": " + result.error + because).c_str(), true);
    }
}

void writeShots() {
    std::unique_lock<std::mutex> hold(queue_lock);
    for (;;) {
        queue_signal.wait(hold, [] { return finishing || !waiting.empty(); });
        if (waiting.empty()) return;
        const std::unique_ptr<shot_T> shot = std::move(waiting.front());
        waiting.pop_front();
        hold.unlock();
        save(*shot);
        hold.lock();
    }
}

}  // namespace

void takeScreenshot(const frame_T& frame, const char* program) {
    auto shot = std::make_unique<shot_T>();
    std::memcpy(shot->frame.pixels, frame.pixels, SCREEN_BYTES);
    std::memcpy(shot->frame.colours, frame.colours, COLOUR_TABLE_BYTES);
    shot->frame.colours_version = frame.colours_version;
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &shot->when);
    shot->program = program;
    {
        const std::lock_guard<std::mutex> hold(queue_lock);
        if (waiting.size() == MAX_WAITING) {
            std::fprintf(stderr, "%s: screenshot not taken: the earlier ones are still being saved\n",
                         program);
            postMessage("Screenshot not taken: the earlier ones are still being saved", true);
            return;
        }
        waiting.push_back(std::move(shot));
        if (!writer.joinable()) writer = std::thread(writeShots);
    }
    queue_signal.notify_one();
}

void finishScreenshots() {
    {
        const std::lock_guard<std::mutex> hold(queue_lock);
        finishing = true;
    }
    queue_signal.notify_one();
    if (writer.joinable()) writer.join();
}
