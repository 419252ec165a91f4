// synth: renders the game's sound clips.
//   synth --out <asset root>     encode every clip as Ogg Vorbis under the root, with the index
//   synth --wav <dir>            write the clips as plain PCM WAV, to listen to or inspect
//   synth --check <asset root>   exit 1 when the committed index differs from what we make
//   synth --list                 print the index without writing anything
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "catalogue.h"

namespace {

// A file that cannot be opened reads as an empty vector. decodeWav refuses that as too short and
// it never equals the index text, so --check reports a missing file without a separate existence
// test.
std::vector<uint8_t> readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Leaves a file that already holds these bytes alone, so a rebuild touches nothing the game
// or the page build depends on; a new file goes in under its name only once it is whole, as
// two build trees may write the same asset folder.
bool writeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  if (std::filesystem::exists(file, ec) && readFile(file) == bytes) return true;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::string partName = file.filename().string();
  partName += '.';
  partName += std::to_string(getpid());
  partName += ".part";
  const auto partial = file.parent_path() / partName;
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::filesystem::rename(partial, file, ec);
  return !ec;
}

std::vector<uint8_t> encode(const synth::ClipSpec& clip, const synth::Pcm16& pcm, bool wav) {
  if (wav) return synth::encodeWav(pcm);
  return synth::encodeOgg(pcm, synth::clipQuality(clip), synth::streamSerial(clip.path));
}

int writeClips(const std::filesystem::path& root, const std::vector<synth::Pcm16>& rendered, bool wav) {
  const auto& clips = synth::catalogue();
  int failures = 0;
  for (std::size_t i = 0; i < clips.size(); ++i) {
    auto file = root / synth::clipFile(clips[i]);
    if (wav) file.replace_extension(".wav");
    const auto bytes = encode(clips[i], rendered[i], wav);
    if (bytes.empty() || !writeFile(file, bytes)) {
      std::fprintf(stderr, "synth: cannot write %s\n", file.c_str());
      ++failures;
    }
  }
  return failures;
}

int usage() {
  std::fprintf(stderr, "usage: synth --out DIR | --wav DIR | --check DIR | --list\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string mode = argv[1];
  const bool takesDir = mode == "--out" || mode == "--wav" || mode == "--check";
  if (!takesDir && mode != "--list") return usage();
  if (takesDir != (argc == 3) || (!takesDir && argc != 2)) return usage();

  const auto& clips = synth::catalogue();
  std::vector<synth::Pcm16> rendered;
  rendered.reserve(clips.size());
  for (const auto& clip : clips) rendered.push_back(clip.render());
  const std::string readme = synth::readmeText(clips, rendered);
  const std::vector<uint8_t> readmeBytes(readme.begin(), readme.end());

  if (mode == "--list") {
    std::fputs(readme.c_str(), stdout);
    return 0;
  }
  const std::filesystem::path root = argv[2];
  const auto readmeFile = root / synth::kReadmeFile;
  if (mode == "--check") {
    if (readFile(readmeFile) == readmeBytes) return 0;
    std::fprintf(stderr, "synth: %s is out of date\n", readmeFile.c_str());
    return 1;
  }
  int failures = writeClips(root, rendered, mode == "--wav");
  if (mode == "--out" && !writeFile(readmeFile, readmeBytes)) ++failures;
  return failures == 0 ? 0 : 1;
}
