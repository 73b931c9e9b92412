// Icon keys: icon names, single pictures, sheets with the retry under "Icons/", the cache and its warnings.
#include <fstream>

#include "UiFixture.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

namespace fs = std::filesystem;
using UI::SpriteHelper;

// Enough of a PNG for the headless backend: the signature and the size chunk.
void WritePng(const fs::path& file, int w, int h) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // Bytes 0 to 15 hold the signature, the chunk length 13 and the tag IHDR. The unlisted rest of
    // the array is zero, and bytes 16 to 23 are left for the two sizes.
    unsigned char head[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (int i = 0; i < 4; ++i) {
        // PNG stores sizes with the high byte first, so the shifts run 24, 16, 8, 0: a width of 64
        // becomes 0 0 0 64 in bytes 16 to 19, and the height goes the same way into bytes 20 to
        // 23.
        head[16 + i] = static_cast<unsigned char>(w >> (24 - 8 * i));
        head[20 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
    }
    out.write(reinterpret_cast<char*>(head), sizeof head);
}

void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// The order of the two members matters: root asks app for its temporary folder, so app has to be
// constructed first.
struct SpriteTest : ::testing::Test {
    qmtest::HeadlessApp app{uitest::InterfaceScene()};
    fs::path root = app.TempDir() / "res";

    void SetUp() override {
        WritePng(root / "Pics/logo.png", 64, 32);
        WritePng(root / "Pics/tree.png", 32, 32);
        WriteText(root / "Pics/broken.png", "not a picture");
        WritePng(root / "Sheets/items.png", 64, 32);
        // A line is a name followed by the rectangle in the sheet. "twice" is listed two times on
        // purpose: such a name counts as missing in this sheet, while the sheet under Icons/ has
        // it once.
        WriteText(root / "Sheets/items.txt", "sword 0 0 32 32\ntwice 32 0 32 32\ntwice 0 0 16 16\n");
        WritePng(root / "Icons/Sheets/items.png", 64, 32);
        WriteText(root / "Icons/Sheets/items.txt", "twice 0 0 32 32\nshield 32 0 32 32\n");
        qe::Resources::SetRoot(root);
        // Messages logged during start-up or set-up must not count in tests that look for an empty
        // log or an exact number of warnings.
        app.ClearLog();
    }
    // Compares the whole message, so a text that only contains the wanted one is not counted.
    int Count(const std::string& text) {
        int n = 0;
        for (auto& e : app.Log())
            if (e.text == text) ++n;
        return n;
    }
};

TEST_F(SpriteTest, KeyFormsAndTheirWarnings) {
    struct Case {
        std::string key;
        bool found;
        std::string warning;  // "" = none
        int width;
    };
    for (const Case& c : std::vector<Case>{
             {"!Pics/logo", true, "", 64},
             {"!Pics/tree", true, "", 32},  // a picture that is there is not reported
             {"Pics/logo", true, "Path Pics/logo is wrong formatted", 64},
             {"!Sheets/items:sword", true, "", 32},
             {"!Sheets/items:twice", true, "icon Sheets/items:twice is missing", 32},  // found under Icons/
             {"!Sheets/items:shield", true, "icon Sheets/items:shield is missing", 32},
             // Neither sheet has it: the sheet's own picture stands in.
             {"!Sheets/items:nothing", true, "icon Sheets/items:nothing is missing", 64},
             {"!Nowhere/sheet:x", false, "icon Nowhere/sheet:x is missing", 0},
             {"!Pics/broken", false, "icon Pics/broken looks broken", 0},
             {"!Pics/none", false, "icon Pics/none looks broken", 0},
         }) {
        // Cleared for each key, otherwise a warning of an earlier case could satisfy this one or
        // spoil the check for an empty log.
        app.ClearLog();
        qe::SpritePtr s = SpriteHelper::Load(c.key);
        EXPECT_EQ(s != nullptr, c.found) << c.key;
        if (s) {
            // The width tells which picture answered: 64 is a whole picture or sheet, 32 a part
            // cut from a sheet or the small tree picture.
            EXPECT_EQ(s->rect.w, c.width) << c.key;
        }
        if (!c.warning.empty()) {
            // At least one, not exactly one, because a key missing in both sheets is reported for
            // each of them.
            EXPECT_GE(Count(c.warning), 1) << c.key;
        } else
            EXPECT_TRUE(app.Log().empty()) << c.key;
    }
}

TEST_F(SpriteTest, AnswersAreCachedWithTheirWarningsOnce) {
    auto first = SpriteHelper::Load("!Pics/tree");
    auto second = SpriteHelper::Load("!Pics/tree");
    // Compares addresses, not contents: the second call has to return the very same sprite object.
    EXPECT_EQ(first.get(), second.get());
    SpriteHelper::Load("!Pics/none");
    SpriteHelper::Load("!Pics/none");
    // A failed load is cached too, so the second call returns null without logging again.
    EXPECT_EQ(Count("icon Pics/none looks broken"), 1);
    SpriteHelper::Load("!Nowhere/sheet:x");
    SpriteHelper::Load("!Nowhere/sheet:x");
    EXPECT_EQ(Count("icon Nowhere/sheet:x is missing"), 2);  // first sheet, then under Icons/
    // A key cached as missing does not exist: frame animations stop there.
    EXPECT_FALSE(SpriteHelper::Exist("!Nowhere/sheet:x"));
    EXPECT_TRUE(SpriteHelper::Exist("!Sheets/items:sword"));
    EXPECT_FALSE(SpriteHelper::Exist("!Sheets/items:twice"));  // no retry under Icons/ here
    EXPECT_FALSE(SpriteHelper::Exist("!Pics/broken"));
}

TEST_F(SpriteTest, IconNamesNeedTheGameLibrary) {
    // The fixture's scene options reset both libraries, so the test builds them by hand, first the
    // one with the icons and later the game library.
    Libraries::LSys::tem = std::make_unique<Libraries::LSys>();
    Libraries::LSys::tem->Register();
    Libraries::LSys::tem->icons->GetOrCreate("coin").Icon = "!Sheets/items:sword";
    // Before the game library is read a key is a path.
    EXPECT_EQ(SpriteHelper::Load("coin"), nullptr);
    EXPECT_GE(Count("Path coin is wrong formatted"), 1);
    Libraries::L::b = std::make_unique<Libraries::L>();
    // The first load left "coin" in the cache as missing. Without this the second load would get
    // that answer again and not look at the icon.
    UI::SpriteHelper::ClearCacheForTests();
    auto s = SpriteHelper::Load("coin");
    ASSERT_NE(s, nullptr);
    // The sprite bears the name of the sheet entry, which shows that the icon's own key was
    // followed.
    EXPECT_EQ(s->name, "sword");
}

TEST_F(SpriteTest, ExternalPicturesFromDisk) {
    EXPECT_EQ(SpriteHelper::LoadExternalSprite(root / "Pics/none.png", 32), nullptr);
    EXPECT_EQ(SpriteHelper::LoadExternalSprite(root / "Pics/broken.png", 32), nullptr);
    // The second argument comes back as pixelsPerUnit and does not scale the picture, whose width
    // stays 64.
    auto s = SpriteHelper::LoadExternalSprite(root / "Pics/logo.png", 32);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rect.w, 64);
    EXPECT_EQ(s->pivot.x, 0);
    EXPECT_EQ(s->pixelsPerUnit, 32);
}

}  // namespace
