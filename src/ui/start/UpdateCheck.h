#pragma once
// Asks the update server, at most about once a day and only with the option "updateCheck", whether a
// newer version exists, and keeps the answer in the preferences "update.time" and "update.txt".
#include <chrono>
#include <string>

#include "engine/Task.h"

namespace UI {

struct UpdateReply {
    bool wellFormed = false;  // flag "true"/"false", and with "true" a version and a text
    bool newer = false;       // well formed and the flag announces an update
    std::string version;
    std::string text;  // up to the next ';'
};

class UpdateCheck {
  public:
    // The server's address: the preference "update.server", else the built-in default.
    static std::string ServerAddress();
    static constexpr const char* DefaultServer = "https://update.quellmark.invalid";
    static constexpr size_t MaxReply = 4096;
    static std::string RequestUrl();
    static std::string DownloadUrl();

    // Whole hours from 2020-01-01 00:00 local time to now, truncated.
    static int HourCount(std::chrono::system_clock::time_point now);
    static UpdateReply Parse(const std::string& body);
    // The answer kept from the last check ("false" when none).
    static UpdateReply StoredReply();

    // The option "updateCheck".
    static bool Enabled();
    // Enabled, and the stored answer announces a newer version.
    static bool Announced();
    // The check itself: a step sequence owned by the title scene.
    static qe::Task Run();
};

}  // namespace UI
