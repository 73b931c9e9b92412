// Where the generated pictures and sounds go: files under the output folder, plus the list of every
// resource name and a copy of every picture for the contact sheet.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "raster.h"

namespace qa {

class Output {
  public:
    explicit Output(std::string root, bool keepPictures) : root_(std::move(root)), keep_(keepPictures) {}

    // A single picture at "Folder/name" (written as Folder/name.png).
    void Picture(const std::string& path, const Image& image);
    // A sheet at "Folder/name": the packed PNG and the side file of rects; sprites are "Folder/name:sprite".
    void Sheet(const std::string& path, const std::vector<Sprite>& sprites, int maxWidth = 512);
    // A mono 16-bit sound at "Folder/name" (written as Folder/name.wav).
    void Sound(const std::string& path, const std::vector<float>& samples, int rate);

    struct Shown {
        std::string name;
        Image image;
    };
    // Resource names in a stable order, and the pictures kept for the contact sheet.
    std::vector<std::string> Names() const;
    std::vector<Shown> Pictures() const;
    bool Failed() const { return failed_; }

  private:
    std::string File(const std::string& path, const char* ext);
    void Keep(const std::string& name, const Image& image);

    std::string root_;
    bool keep_;
    mutable std::mutex mutex_;
    std::vector<std::string> names_;
    std::vector<Shown> pictures_;
    bool failed_ = false;
};

bool SavePng(const Image& image, const std::string& file);
bool SaveWav(const std::vector<float>& samples, int rate, const std::string& file);

}  // namespace qa
