/*
 * Checks that RasteriseDrawing gives the pixels SDL_image would give, whether it rasterises an SVG
 * or reads a kept PNG back, and that TrimDrawingCache holds the cache folder to a budget in bytes.
 * Tests typically rasterise once to fill a temporary folder, then name an image library that
 * cannot be loaded. A surface that still comes back must then be from the cache, and a null one
 * shows that no matching raster was kept. Folder, budget and library are settings that outlive a
 * test, so the fixture puts them back.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../support/TempDir.hpp"
#include "engine/sdl/DrawingCache.hpp"
#include "engine/sdl/ImageLibrary.hpp"
#include "engine/sdl/PictureDecoder.hpp"

namespace engine::sdl {
namespace {

namespace fs = std::filesystem;

// The size checks rely on this drawing being square: fitted into 90 x 60 it comes out as 60 x 60.
const std::string kAvatar = std::string(KIDWORDS_SOURCE_ASSETS_DIR) + "/ui/avatars/1.svg";

// What SDL_image rasterises, straight from the file.
SDL_Surface* Direct(const std::string& file, int width) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  // Height 0 leaves the height to follow from the width. The call does not close the stream, so
  // that is done here, and the caller frees the surface.
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, 0);
  SDL_RWclose(rw);
  return s;
}

// Two null surfaces count as different, so a pair of failed loads cannot pass as a match. Rows are
// compared one by one over their w * 4 bytes, because the padding up to the pitch may differ; this
// presumes four bytes per pixel.
bool Same(SDL_Surface* a, SDL_Surface* b) {
  if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  for (int y = 0; y < a->h; ++y) {
    if (std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch, static_cast<uint8_t*>(b->pixels) + y * b->pitch,
                    static_cast<size_t>(a->w) * 4) != 0) {
      return false;
    }
  }
  return true;
}

// Every file in the cache but the note of which SDL_image made the rasters.
std::vector<fs::path> Kept(const std::string& dir) {
  std::vector<fs::path> files;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception. The order of the entries is unspecified, so callers sort when it matters.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    if (e.path().filename() != "rasteriser") files.push_back(e.path());
  }
  return files;
}

class DrawingCache : public testing::Test {
 protected:
  void SetUp() override {
    before_ = DrawingCacheDir();
    SetDrawingCacheDirForTesting(dir_ / "drawings");
  }
  // Runs after a failed ASSERT too, so a library name that cannot be loaded never leaks into the
  // next test.
  void TearDown() override {
    SetDrawingCacheDirForTesting(before_);
    SetDrawingCacheBudgetForTesting(kDrawingCacheBudget);
    UseImageLibraryForTesting(kImageLibrary);
  }
  testing_support::TempDir dir_;
  std::string before_;
};

TEST_F(DrawingCache, AKeptDrawingReadsBackAsRasterisedAndNeedsNoSdlImage) {
  SDL_Surface* expected = Direct(kAvatar, 256);
  SDL_Surface* first = RasteriseDrawing(kAvatar, 256);
  EXPECT_TRUE(Same(first, expected));
  ASSERT_EQ(Kept(dir_ / "drawings").size(), 1u) << "one file, no leftovers of its writing";
  // Without SDL_image the kept raster still comes back, pixel for pixel.
  UseImageLibraryForTesting("libkidwords-no-such-library.so.0");
  SDL_Surface* again = RasteriseDrawing(kAvatar, 256);
  EXPECT_TRUE(Same(again, expected)) << SDL_GetError();
  // Another width is another raster, which needs SDL_image.
  EXPECT_FALSE(RasteriseDrawing(kAvatar, 128));
  // SDL_FreeSurface accepts null, so this holds even when a check above has failed.
  for (SDL_Surface* s : {expected, first, again}) SDL_FreeSurface(s);
}

TEST_F(DrawingCache, ARasterForABoxFitsItAndItsFileSaysTheSize) {
  // Direct() takes only a width, so the expected raster for a box is loaded here by hand.
  SDL_RWops* rw = SDL_RWFromFile(kAvatar.c_str(), "rb");
  SDL_Surface* expected = IMG_LoadSizedSVG_RW(rw, 90, 60);
  SDL_RWclose(rw);
  SDL_Surface* fitted = RasteriseDrawing(kAvatar, 90, 60);
  ASSERT_TRUE(fitted);
  EXPECT_EQ(fitted->w, 60);
  EXPECT_EQ(fitted->h, 60);
  EXPECT_TRUE(Same(fitted, expected));
  SDL_Surface* wide = RasteriseDrawing(kAvatar, 90);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->w, 90);
  auto kept = Kept(dir_ / "drawings");
  ASSERT_EQ(kept.size(), 2u);
  // Both names start with 16 digits and a hyphen, so comparison from position 17 sees "90.png" and
  // "90x60.png". The dot sorts before the x, which puts the raster made by width first.
  std::sort(kept.begin(), kept.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename().string().substr(17) < b.filename().string().substr(17);
  });
  EXPECT_EQ(kept[0].filename().string().substr(16), "-90.png");
  EXPECT_EQ(kept[1].filename().string().substr(16), "-90x60.png");
  // Read back, each for its own size only.
  UseImageLibraryForTesting("libkidwords-no-such-library.so.0");
  SDL_Surface* again = RasteriseDrawing(kAvatar, 90, 60);
  EXPECT_TRUE(Same(again, expected)) << SDL_GetError();
  // A 60 x 90 box would also give a 60 x 60 raster of this square drawing, but a raster is looked
  // up by the box asked for, not by the size that came out.
  EXPECT_FALSE(RasteriseDrawing(kAvatar, 60, 90)) << "another box, not yet rasterised";
  for (SDL_Surface* s : {expected, fitted, wide, again}) SDL_FreeSurface(s);
}

TEST_F(DrawingCache, ADamagedOrChangedRasterIsMadeAgain) {
  SDL_Surface* expected = Direct(kAvatar, 200);
  // Called only for the file it leaves in the cache.
  SDL_FreeSurface(RasteriseDrawing(kAvatar, 200));
  auto kept = Kept(dir_ / "drawings");
  ASSERT_EQ(kept.size(), 1u);
  fs::resize_file(kept[0], fs::file_size(kept[0]) / 2);  // a write cut off by a crash
  SDL_Surface* remade = RasteriseDrawing(kAvatar, 200);
  EXPECT_TRUE(Same(remade, expected));
  SDL_Surface* fromCache = RasteriseDrawing(kAvatar, 200);
  EXPECT_TRUE(Same(fromCache, expected)) << "the damaged file was written again";

  // A drawing whose bytes change is not given the old raster.
  const std::string edited = dir_ / "edited.svg";
  fs::copy_file(kAvatar, edited);
  // Keeps a raster for the copy while its bytes are still the original ones, so there is an old
  // raster to serve wrongly after the edit.
  SDL_FreeSurface(RasteriseDrawing(edited, 200));
  {
    std::ifstream in(kAvatar);
    std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The last closing tag, 6 characters long, makes way for a red rectangle in front of a new
    // one. Being the last element, it paints over the rest of the picture.
    svg.replace(svg.rfind("</svg>"), 6, "<rect width=\"9999\" height=\"9999\" fill=\"#ff0000\"/></svg>");
    std::ofstream(edited, std::ios::trunc) << svg;
  }
  SDL_Surface* red = RasteriseDrawing(edited, 200);
  SDL_Surface* redDirect = Direct(edited, 200);
  EXPECT_TRUE(Same(red, redDirect));
  // Proves that the edit changed the pixels; otherwise the check above would pass with the old
  // raster as well.
  EXPECT_FALSE(Same(red, expected));
  for (SDL_Surface* s : {expected, remade, fromCache, red, redDirect}) SDL_FreeSurface(s);
}

TEST_F(DrawingCache, ADrawingDecodedAheadIsKeptAfterItIsHandedOn) {
  SDL_Surface* taken = nullptr;
  {
    PicturePrefetch prefetch;
    // The second picture is a PNG, not a drawing, so just one file is expected in the cache
    // afterwards.
    prefetch.Start({kAvatar, std::string(KIDWORDS_SOURCE_ASSETS_DIR) + "/ui/quit.png"});
    // The surface taken outlives the prefetch and is freed by the test.
    taken = prefetch.Take(kAvatar);
  }  // the workers are done
  ASSERT_TRUE(taken);
  ASSERT_EQ(Kept(dir_ / "drawings").size(), 1u);
  UseImageLibraryForTesting("libkidwords-no-such-library.so.0");
  SDL_Surface* again = DecodePicture(kAvatar);
  EXPECT_TRUE(Same(again, taken)) << "read back from the cache, as decoded";
  SDL_FreeSurface(again);
  SDL_FreeSurface(taken);
}

TEST_F(DrawingCache, AnUnwritableCacheOnlyCostsTime) {
  std::ofstream(dir_ / "file") << "x";
  // RasteriseDrawing must still return the picture when it has nowhere to keep it.
  SetDrawingCacheDirForTesting(dir_ / "file/drawings");  // under a file: cannot be made
  SDL_Surface* expected = Direct(kAvatar, 100);
  SDL_Surface* s = RasteriseDrawing(kAvatar, 100);
  EXPECT_TRUE(Same(s, expected));
  SDL_FreeSurface(s);
  SDL_FreeSurface(expected);
}

// How often `file` is opened while `run` runs.
template <typename Run>
int OpensOf(const std::string& file, Run run) {
  // Non-blocking, so that the read below fails once the queue is empty and ends the loop instead
  // of waiting for more events. A watch that cannot be set up gives -1, which no expected count
  // matches.
  const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  // Closes too: two opens in a row with nothing between would be told as one.
  if (fd < 0 || inotify_add_watch(fd, file.c_str(), IN_OPEN | IN_CLOSE) < 0) return -1;
  run();
  int opens = 0;
  alignas(inotify_event) char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
    // Events vary in length: each is a header followed by `len` bytes of name, so the step to the
    // next one has to add both.
    for (char* at = buffer; at < buffer + n; at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len) {
      opens += (reinterpret_cast<inotify_event*>(at)->mask & IN_OPEN) != 0;
    }
  }
  close(fd);
  return opens;
}

TEST_F(DrawingCache, TheDrawingIsReadOnceToNameAndToRasteriseIt) {
  const std::string drawing = dir_ / "drawing.svg";
  // Copied before the watch begins, so the copying is not counted as an open.
  fs::copy_file(kAvatar, drawing);
  SDL_Surface* made = nullptr;
  SDL_Surface* kept = nullptr;
  EXPECT_EQ(OpensOf(drawing, [&] { made = RasteriseDrawing(drawing, 120); }), 1) << "rasterised";
  EXPECT_EQ(OpensOf(drawing, [&] { kept = RasteriseDrawing(drawing, 120); }), 1) << "read back from the cache";
  EXPECT_TRUE(made && Same(made, kept));
  SDL_FreeSurface(made);
  SDL_FreeSurface(kept);
}

// The note beside the rasters: "major minor patch device inode size
// mtime-ns library", split into its words.
std::vector<std::string> NoteWords(const std::string& file) {
  // A missing note gives no words, which the size check in the test then reports.
  std::ifstream in(file);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST_F(DrawingCache, RastersAreNamedAfterTheSdlImageThatMadeThem) {
  SDL_Surface* expected = Direct(kAvatar, 160);
  SDL_FreeSurface(RasteriseDrawing(kAvatar, 160));
  const std::string note = dir_ / "drawings/rasteriser";
  const std::vector<std::string> made = NoteWords(note);
  // Also guards the indices used below: word 0 is the major version and word 5 the size of the
  // library file.
  ASSERT_EQ(made.size(), 8u) << "the note of the SDL_image that made the raster";
  SDL_version linked{};
  SDL_IMAGE_VERSION(&linked);  // the one these tests link, the one opened
  EXPECT_EQ(made[0] + "." + made[1] + "." + made[2], std::to_string(linked.major) + "." +
                                                         std::to_string(linked.minor) + "." +
                                                         std::to_string(linked.patch));
  struct Case {
    const char* what;
    bool otherVersion;    // the note names another version
    bool otherFile;       // the library file is not the one in the note (replaced by an upgrade)
    bool libraryThere;    // SDL_image can be loaded
    bool rasterServed;    // the kept raster comes back
  };
  // In the second case the note is believed, so a raster of version 99 is looked for and none
  // exists. In the third the size no longer matches, so the loaded library gives the real version
  // and the raster is found again. In the fourth there is no library to ask, so 99 stands and
  // nothing is served.
  for (const Case& c : {
           Case{"the same library file: believed without loading it", false, false, false, true},
           Case{"another version of the same file: not that raster", true, false, false, false},
           Case{"a replaced file: the library is asked, its raster served", true, true, true, true},
           Case{"a replaced file, no library left: the note's version stands", true, true, false, false},
       }) {
    // Each case starts from the note as first written, whatever the case before left on disk.
    std::vector<std::string> words = made;
    if (c.otherVersion) words[0] = "99";
    // One byte more is enough to make the note disagree with the library file.
    if (c.otherFile) words[5] = std::to_string(std::stoull(words[5]) + 1);
    {
      // The block closes the stream, so the note is complete on disk before RasteriseDrawing reads
      // it.
      std::ofstream out(note, std::ios::trunc);
      for (size_t i = 0; i < words.size(); ++i) out << words[i] << (i + 1 < words.size() ? " " : "\n");
    }
    UseImageLibraryForTesting(c.libraryThere ? kImageLibrary : "libkidwords-no-such-library.so.0");
    SDL_Surface* s = RasteriseDrawing(kAvatar, 160);
    if (c.rasterServed) {
      EXPECT_TRUE(Same(s, expected)) << c.what;
    } else {
      EXPECT_FALSE(s) << c.what;
    }
    SDL_FreeSurface(s);
  }
  SDL_FreeSurface(expected);
}

// A file of the cache folder: its name, how long ago it was written, its size.
struct CacheFile {
  std::string name;
  int minutesOld;
  // The default makes budgets easy to follow: four such files take 400 bytes.
  size_t bytes = 100;
};

void Lay(const fs::path& dir, const std::vector<CacheFile>& files) {
  fs::create_directories(dir);
  // Taken once, so the files' ages differ by exactly the minutes given.
  const auto now = fs::file_time_type::clock::now();
  for (const CacheFile& f : files) {
    // The temporary stream is closed at the end of this statement; a write after the next line
    // would replace the time set there.
    std::ofstream(dir / f.name, std::ios::binary) << std::string(f.bytes, 'p');
    fs::last_write_time(dir / f.name, now - std::chrono::minutes(f.minutesOld));
  }
}

// Unlike Kept, this lists the note as well, and sorts so that whole folders can be compared.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(DrawingCache, TrimmingRemovesTheOldestRastersOnlyUntilWithinTheBudget) {
  const std::string a = "00000000000000aa-56x56.png";
  const std::string b = "00000000000000bb-90x60.png";
  const std::string c = "00000000000000cc-1024.png";  // the only size earlier versions wrote
  const std::string d = "00000000000000dd-120x80.png";
  struct Case {
    const char* what;
    std::vector<CacheFile> files;
    std::string justWritten;
    uintmax_t budget;
    std::vector<std::string> left;
  };
  const std::vector<CacheFile> four{{a, 40}, {b, 30}, {c, 20}, {d, 0}};
  // With four files of 100 bytes and a budget of 250, removing a leaves 300 and removing b leaves
  // 200, so c and d stay. When a takes 300 bytes the total is 600, and removing it alone reaches
  // the budget of 300. In the last case the budget of 1000 is never exceeded, so temporaries go by
  // age and name only: the one a minute old stays, as do those whose name does not fit the
  // pattern.
  for (const Case& t : std::vector<Case>{
           {"within the budget: nothing goes", four, d, 400, {a, b, c, d}},
           {"over it: the least recently written go first", four, d, 250, {c, d}},
           {"sizes count, not files", {{a, 40, 300}, {b, 30}, {c, 20}, {d, 0}}, d, 300, {b, c, d}},
           {"the raster just written stays, even when its time is the oldest", four, a, 150, {a}},
           {"a budget of nothing keeps the raster just written alone", four, c, 0, {c}},
           {"the note and files not named as ours are never counted or removed",
            {{a, 40},
             {"rasteriser", 50},
             {"notes.txt", 60, 5000},
             {"00000000000000AA-56x56.png", 60},   // upper-case hex: not a name we give
             {"00000000000000aa-56x56.png.bak", 60},
             {"0000000000000aa-56x56.png", 60},    // 15 digits
             {"00000000000000aa-56y56.png", 60},
             {"00000000000000aa-.png", 60},
             {"00000000000000aa-56x.png", 60},
             {d, 0}},
            d,
            0,
            {"00000000000000AA-56x56.png", "0000000000000aa-56x56.png", "00000000000000aa-.png",
             "00000000000000aa-56x.png", "00000000000000aa-56x56.png.bak", "00000000000000aa-56y56.png", d,
             "notes.txt", "rasteriser"}},
           {"write temporaries of a crash go once old, fresh ones are a write under way",
            {{a + ".part-123-456", 120},
             {"rasteriser.part-9-9", 120},
             {b + ".part-77-88", 1},
             {"notes.part-1-2", 120},
             {a + ".part-x-1", 120},
             {d, 0}},
            d,
            1000,
            {a + ".part-x-1", b + ".part-77-88", d, "notes.part-1-2"}},
       }) {
    const fs::path dir = dir_ / "trim";
    // Leftovers of the previous case would count towards this one's budget.
    fs::remove_all(dir);
    Lay(dir, t.files);
    TrimDrawingCache(dir.string(), (dir / t.justWritten).string(), t.budget);
    std::vector<std::string> left = t.left;
    std::sort(left.begin(), left.end());
    EXPECT_EQ(Names(dir), left) << t.what;
  }
}

TEST_F(DrawingCache, TrimmingAFolderThatCannotBeReadIsHarmless) {
  std::ofstream(dir_ / "file") << "x";
  // A folder that does not exist, a file in place of the folder, and a path below a file. The
  // budget of 0 asks for removal, and the calls must return without throwing.
  for (const std::string& dir : {std::string(dir_ / "missing"), std::string(dir_ / "file"), std::string(dir_ / "file/drawings")}) {
    TrimDrawingCache(dir, dir + "/00000000000000aa-56x56.png", 0);
  }
  EXPECT_TRUE(fs::is_regular_file(dir_ / "file"));
  // A directory or a link bearing a raster's name is not a raster: left as it is.
  const fs::path dir = dir_ / "odd";
  Lay(dir, {{"00000000000000cc-12.png", 0}});
  fs::create_directory(dir / "00000000000000aa-56x56.png");
  fs::create_symlink(dir_ / "file", dir / "00000000000000bb-56x56.png");
  TrimDrawingCache(dir.string(), (dir / "00000000000000cc-12.png").string(), 0);
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"00000000000000aa-56x56.png", "00000000000000bb-56x56.png",
                                                  "00000000000000cc-12.png"}));
  // The link's target must survive too, not just the link.
  EXPECT_TRUE(fs::is_regular_file(dir_ / "file"));
}

TEST_F(DrawingCache, KeepingARasterTrimsTheFolderToTheBudget) {
  const fs::path dir = dir_ / "drawings";
  // Both files are a year old. The raster is due to go as soon as the budget is applied, while the
  // foreign file must stay despite its age.
  Lay(dir, {{"00000000000000aa-1024.png", 60 * 24 * 365, 4000}, {"notes.txt", 60 * 24 * 365}});
  SetDrawingCacheBudgetForTesting(1);  // room for the newest raster alone
  SDL_Surface* small = RasteriseDrawing(kAvatar, 64);
  // Keeping this raster pushes out the 64 wide one, which had itself pushed out the old 1024 one.
  SDL_Surface* large = RasteriseDrawing(kAvatar, 96);
  ASSERT_TRUE(small && large);
  const std::vector<fs::path> kept = Kept(dir.string());
  std::vector<std::string> names;
  for (const fs::path& p : kept) names.push_back(p.filename().string());
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 2u) << "the raster just kept and the foreign file";
  // Raster names start with a hex digit, which sorts before the n of notes.txt.
  EXPECT_EQ(names[0].substr(16), "-96.png");
  EXPECT_EQ(names[1], "notes.txt");
  EXPECT_TRUE(fs::is_regular_file(dir / "rasteriser"));
  // The raster kept still reads back without SDL_image.
  UseImageLibraryForTesting("libkidwords-no-such-library.so.0");
  SDL_Surface* again = RasteriseDrawing(kAvatar, 96);
  EXPECT_TRUE(Same(again, large)) << SDL_GetError();
  for (SDL_Surface* s : {small, large, again}) SDL_FreeSurface(s);
}

// A plain TEST, because the fixture would replace the default folder that is checked here.
TEST(DrawingCacheFolder, TestsKeepRastersInAFolderOfTheirOwnNotTheUsersCache) {
  // The test entry point gives every test process a fresh XDG_CACHE_HOME.
  const char* cache = std::getenv("XDG_CACHE_HOME");
  ASSERT_TRUE(cache);
  EXPECT_EQ(DrawingCacheDir(), std::string(cache) + "/kidwords/drawings");
  if (const char* home = std::getenv("HOME")) {
    EXPECT_NE(fs::path(cache), fs::path(home) / ".cache");
  }
  std::error_code ec;
  EXPECT_TRUE(fs::is_directory(cache, ec)) << "made by the test entry point";
}

}  // namespace
}  // namespace engine::sdl
