// synth: renders the game's sound clips.
//   synth --out <asset root>     write every clip (and the index) under the root
//   synth --check <asset root>   exit 1 when a committed clip differs from what we make
//   synth --list                 print the index without writing anything
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalogue.h"

namespace {

// Folder creation errors are dropped here because they surface anyway: if the folder is missing,
// the open fails and the stream tests false.
bool writeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// A file that cannot be opened reads as an empty vector. decodeWav refuses that as too short and
// it never equals the index text, so --check reports a missing file without a separate existence
// test.
std::vector<uint8_t> readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int usage() {
  std::fprintf(stderr, "usage: synth --out DIR | --check DIR | --list\n");
  return 2;
}

}  // namespace

// Exit status is 2 for bad arguments, 1 when at least one file failed, 0 otherwise.
int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string mode = argv[1];
  if ((mode == "--out" || mode == "--check") && argc != 3) return usage();
  if (mode != "--out" && mode != "--check" && mode != "--list") return usage();

  // Every mode renders the full catalogue first, since the index text is built from the rendered
  // audio. rendered[i] belongs to clips[i], and the loop below relies on that pairing.
  const auto& clips = synth::catalogue();
  std::vector<synth::Pcm16> rendered;
  rendered.reserve(clips.size());
  for (const auto& clip : clips) rendered.push_back(clip.render());
  const std::string readme = synth::readmeText(clips, rendered);

  if (mode == "--list") {
    std::fputs(readme.c_str(), stdout);
    return 0;
  }
  const std::filesystem::path root = argv[2];
  int failures = 0;
  // A failure is counted and the loop goes on, so one run names every bad clip.
  for (std::size_t i = 0; i < clips.size(); ++i) {
    const auto file = root / synth::clipFile(clips[i]);
    const auto bytes = synth::encodeWav(rendered[i]);
    if (mode == "--out") {
      if (!writeFile(file, bytes)) {
        std::fprintf(stderr, "synth: cannot write %s\n", file.c_str());
        ++failures;
      }
    } else if (const auto committed = synth::decodeWav(readFile(file));
               !committed || !synth::sameAudio(*committed, rendered[i], synth::kCheckTolerance)) {
      std::fprintf(stderr, "synth: %s is missing or out of date\n", file.c_str());
      ++failures;
    }
  }
  const auto readmeFile = root / synth::kReadmeFile;
  // Clips are compared as samples with a tolerance, but the index must match byte for byte, line
  // endings included.
  const std::vector<uint8_t> readmeBytes(readme.begin(), readme.end());
  if (mode == "--out") {
    if (!writeFile(readmeFile, readmeBytes)) ++failures;
    else std::fputs(readme.c_str(), stdout);
  } else if (readFile(readmeFile) != readmeBytes) {
    std::fprintf(stderr, "synth: %s is out of date\n", readmeFile.c_str());
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}
