// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The dictionaries' mappings: which are recorded, texts read from the file, pages let go.
#include "sound/dictionary_mappings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "sound/reading.h"

namespace tenlio {
namespace {

namespace fs = std::filesystem;

struct ScratchFile {
    fs::path Path;
    explicit ScratchFile(const std::string& bytes, const char* name)
        : Path(fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid()))) {
        std::ofstream(Path, std::ios::binary) << bytes;
    }
    ~ScratchFile() { fs::remove(Path); }
};

void* MapFile(const fs::path& path, size_t size, int flags) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    void* at = ::mmap(nullptr, size, PROT_READ, flags, fd, 0);
    ::close(fd);
    return at == MAP_FAILED ? nullptr : at;
}

TEST(DictionaryMappings, TextsComeFromTheFileAndPagesAreLetGo) {
    constexpr size_t kSize = 256 * 1024;
    std::string bytes(kSize, 'x');
    const std::string longText(1000, 'k');  // longer than one read of the file
    const struct {
        size_t Offset;
        std::string Text;
    } texts[] = {
        {0, "名詞,一般,*,*,*,*,駅,エキ,エキ"},
        {250, "across the end of a read"},  // 256 bytes are read at a time
        {4096 - 3, "across a page"},
        {70000, longText},
        {kSize - 1, ""},
    };
    for (const auto& t : texts)
        bytes.replace(t.Offset, t.Text.size() + 1, t.Text + '\0');
    const ScratchFile file(bytes, "dictionary_mappings_a"), other(bytes, "dictionary_mappings_b");

    const char *shared = nullptr, *unlisted = nullptr, *privately = nullptr;
    DictionaryMappings mappings = DictionaryMappings::Record({file.Path.string()}, [&] {
        shared = static_cast<const char*>(MapFile(file.Path, kSize, MAP_SHARED));
        unlisted = static_cast<const char*>(MapFile(other.Path, kSize, MAP_SHARED));
        privately = static_cast<const char*>(MapFile(file.Path, kSize, MAP_PRIVATE));
    });
    ASSERT_TRUE(shared && unlisted && privately);
    // Only the shared read-only mapping of a listed file: another file, or a private mapping that
    // could hold pages of its own, is left alone.
    EXPECT_EQ(mappings.Count(), 1u);

    for (const auto& t : texts)
        EXPECT_EQ(mappings.Text(shared + t.Offset), t.Text) << t.Offset;
    const std::string inMemory = "名詞,固有名詞,地域,一般";
    EXPECT_EQ(mappings.Text(inMemory.c_str()), inMemory);
    EXPECT_EQ(mappings.Text(privately + 250), "across the end of a read");
    EXPECT_EQ(mappings.Text(nullptr), "");

    const size_t pages = kSize / static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    volatile char sum = 0;
    for (size_t at = 0; at < kSize; at += 512)
        sum = static_cast<char>(sum + shared[at] + unlisted[at] + privately[at]);
    EXPECT_EQ(mappings.ResidentPages(), pages);
    mappings.Release();
    EXPECT_EQ(mappings.ResidentPages(), 0u);
    // The content is the file's: read again, it is all there.
    EXPECT_EQ(std::memcmp(shared, bytes.data(), kSize), 0);
    EXPECT_EQ(mappings.ResidentPages(), pages);
    // The unlisted file's pages stay.
    EXPECT_EQ(std::memcmp(unlisted, bytes.data(), kSize), 0);

    mappings.Close([&] {
        ::munmap(const_cast<char*>(shared), kSize);
        ::munmap(const_cast<char*>(unlisted), kSize);
        ::munmap(const_cast<char*>(privately), kSize);
    });
    EXPECT_EQ(mappings.Count(), 0u);
    mappings.Release();  // nothing is left to let go of
}

TEST(DictionaryMappings, AReadingThatLetsGoLeavesNoPageOfTheDictionariesResident) {
    ReadingConverter reading;
    ASSERT_TRUE(reading.Available() && reading.HasAccents());
    // Four files of each dictionary folder, and the corrections.
    EXPECT_EQ(reading.DictionaryMappingCount(), 9u);
    const std::string text = "次は、県立病院前です。県立病院へお越しのお客様は、次のバス停でお降りください。";
    const std::string accented = reading.Read(text).AccentedText();
    EXPECT_GT(reading.ResidentDictionaryPages(), 0u);  // kept unless asked
    reading.SetLetGoOfDictionaryPages(true);
    EXPECT_EQ(reading.Read(text).AccentedText(), accented);
    EXPECT_EQ(reading.ResidentDictionaryPages(), 0u);
    EXPECT_EQ(reading.Read(text).AccentedText(), accented);
    EXPECT_EQ(
        accented,
        "ツギ'ワ、ケンリツビョ'ーイン マ'エデス。ケンリツビョ'ーインエ オコシノ オキャクサ'マワ、ツギ'ノ バステイデ "
        "オオリクダサ'イ。");
}

}  // namespace
}  // namespace tenlio
