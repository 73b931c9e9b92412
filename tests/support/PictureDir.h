#pragma once
// Where a test writes the pictures it draws to be judged by eye: the folder $QM_TEST_PICTURES names
// (kept), else a temporary folder of the test's own (removed with it). Never the build or source tree.
#include <filesystem>
#include <string>

namespace qmtest {

class PictureDir {
  public:
    PictureDir();
    ~PictureDir();
    PictureDir(const PictureDir&) = delete;
    PictureDir& operator=(const PictureDir&) = delete;

    std::filesystem::path operator/(const std::string& file) const { return dir_ / file; }

  private:
    std::filesystem::path dir_;
    bool temporary_ = false;
};

}  // namespace qmtest
