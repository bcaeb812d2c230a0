// A folder of the test's own under the system's temporary folder, removed with everything in it
// when the test ends; every level's tests that need files on disk use it.
#pragma once

#include <glib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

class TemporaryFolder {
 public:
  explicit TemporaryFolder(const char* prefix = "tavik-test") {
    gchar* made = g_dir_make_tmp((std::string(prefix) + "-XXXXXX").c_str(), nullptr);
    if (made == nullptr) throw std::runtime_error("no temporary folder could be made");
    path_ = made;
    g_free(made);
  }
  ~TemporaryFolder() {
    // Never throws: a test that made a folder unreadable on purpose still ends cleanly.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& relative_path) const { return path_ + "/" + relative_path; }

  // Writes the bytes as they are, making the folders on the way; returns the file's path.
  std::string Write(const std::string& relative_path, const std::string& bytes) const {
    const std::filesystem::path path = File(relative_path);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  std::string Read(const std::string& relative_path) const {
    std::ifstream file(File(relative_path), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

 private:
  std::string path_;
};
