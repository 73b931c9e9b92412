// The rule of the load: a save the load accepts is a game this game could have written, so it plays,
// saves and loads again; a save it could have written is never refused. Checked over a table of
// damaged saves and of states that play can reach.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "WorldFixture.h"
#include "engine/Paths.h"
#include "library/LibTestSupport.h"
#include "map/PackedCells.h"
#include "support/RecordingView.h"
#include "support/RunExe.h"
#include "world/BuildingMgmt.h"
#include "world/LoadSave.h"
#include "world/SaveCheck.h"
#include "world/UnitMgmt.h"

using namespace worldtest;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Adds what the two damage tests share: a sound game to save, and steps that play, save and load
// it. These steps return false and put the reason in why instead of failing the test themselves,
// so a caller can treat a refusal as the expected result, count it, and go on with the next
// damage.
class SaveRule : public WorldTest, protected SaveFolderFiles {
  protected:
    qmtest::RecordingView view;

    // Two human players, a town of the first with its hall and a house, a scout, and one round played.
    void SoundGame() {
        Start();
        // The cases below rely on these numbers. Harbour gets the id 1, the house stands beside
        // it, and the scout's field (3, 6) is the one a case turns to water. Moving or reordering
        // anything here means changing those cases too.
        int tid = Game::S::Towns().Create("Harbour", 1, {12, 6, 0}, true);
        Game::S::Building().Create(tid, "house", {11, 6, 0});
        Game::S::Unit().Create(1, "scout", {3, 6, 0});
        EndTurn();
        EndTurn();
    }

    // Ends turns until the round has gone up n times; false when a turn end fails or hangs.
    bool PlayRounds(int n, std::string& why) {
        for (int r = 0; r < n; ++r) {
            int round = game->data->round;
            // Two humans need two turn ends for one round. The limit of 8 leaves room for more and
            // keeps a round that does not rise from looping for good.
            for (int turn = 0; turn < 8 && game->data->round == round; ++turn) {
                // A turn end that fails leaves its message here and does not throw, so an old
                // message would be taken for a failure of this turn.
                game->lastError.clear();
                game->NextPlayer();
                // Each Update is one frame of the turn end. The frame limit turns a hang into a
                // reason the caller can report.
                for (int frame = 0; game->Busy() && frame < 100000; ++frame) game->Update();
                if (game->Busy()) {
                    why = "the turn does not end";
                    return false;
                }
                if (!game->lastError.empty()) {
                    why = "the turn end failed: " + game->lastError;
                    return false;
                }
            }
            // The round must have gone up by exactly one, so this catches both a round that stands
            // still after eight turns and one that jumps.
            if (game->data->round != round + 1) {
                why = "the round stays at " + std::to_string(game->data->round);
                return false;
            }
        }
        return true;
    }

    // Saves into the slot as the save window does; false with the reason when the save is refused.
    bool Save(const std::string& slot, std::string& why) {
        try {
            LoadSave::LoadSaveMgmt::UpdateSave(slot, "again");
            return true;
        } catch (const std::exception& e) {
            why = e.what();
            return false;
        }
    }

    // Loads the slot into a fresh game scene, as the load window does.
    bool Load(const std::string& slot, std::string& why) {
        std::string error;
        // The slot is checked before Restart() is reached, so a refused load leaves game pointing
        // to the same object as before. The tests compare that pointer.
        if (!LoadSave::LoadSaveMgmt::LoadSave(slot, &error)) {
            why = error;
            return false;
        }
        try {
            Restart();
        } catch (const std::exception& e) {
            // This wording differs on purpose from a refusal, which begins with "The save": a slot
            // that is accepted and then fails to start does not pass as properly refused.
            why = std::string("the load sequence failed: ") + e.what();
            return false;
        }
        return true;
    }
};

// Each part of a sound save, found by what it is rather than by its place.
json& Town(json& g, int id) {
    // Returns a reference into the document, so an assignment to the result edits the save itself.
    // A part that is not there throws, since a case that edits nothing would look like a sound
    // save.
    for (auto& t : g["towns"]["towns"])
        if (t["id"] == id) return t;
    throw std::runtime_error("no town " + std::to_string(id));
}
// Takes the first entry of that type in the list's order; with several of one type, the others
// stay as they are.
json& Element(json& g, const char* list, const std::string& type) {
    for (auto& e : g[list])
        if (e["type"] == type) return e;
    throw std::runtime_error(std::string("no ") + list + " " + type);
}
// Players are found by place: nature comes first with the id 0, so here id and index are the same.
json& Player(json& g, int id) { return g["players"]["players"][size_t(id)]; }
// A record of the stored library.
json& Record(json& lib, const std::string& library, const std::string& id) {
    // The stored library is a list of pairs, each holding a library name and its list of records,
    // so the search goes through the pairs first and then through the records of the matching one.
    for (auto& pair : lib)
        if (pair[0] == library)
            for (auto& r : pair[1])
                if (r["id"] == id) return r;
    throw std::runtime_error("no " + library + " " + id);
}
json& Level(json& g) { return g["map"]["levels"][0]; }
// The fields of a packed layer, column by column, and a layer packed from them.
std::vector<int> Cells(const json& layer) {
    return Maps::Packed::ReadInts(layer["packed"].get<std::string>(),
                                  size_t(layer["w"].get<int>() * layer["h"].get<int>()), "layer");
}
// Replaces the packed text but not w and h, so the cells passed in must still number w * h unless
// the mismatch is the damage wanted.
void SetCells(json& layer, const std::vector<int>& cells) { layer["packed"] = Maps::Packed::Ints(cells); }
// Sets one field of a packed layer.
void SetCell(json& layer, int x, int y, int value) {
    auto cells = Cells(layer);
    // Layers run column by column, so the index is x * h + y. On the 12 high map the field (3, 6)
    // is 3 * 12 + 6 = 42, and the far corner (15, 11) is 191, the last one.
    cells[size_t(x * layer["h"].get<int>() + y)] = value;
    SetCells(layer, cells);
}
// The first field of a 16x12 layer holds first, every other one rest.
void SetFirst(json& layer, int first, int rest) {
    // 192 is 16 * 12, the size of the one map these tests use; another map size would need another
    // count.
    std::vector<int> cells(192, rest);
    cells.front() = first;
    SetCells(layer, cells);
}
// The same helper serves two kinds of damage: an unknown id with the right size, and a known id
// with a size that does not fit the map.
json Overlay(const std::string& id, int w, int h) {
    json level = {{"w", w}, {"h", h}, {"set", json::array({json::array({1, 1, 1})})}};
    return json::array({json::array({id, json::array({level})})});
}
// Fills in a complete quest, so that an unknown action, or the same quest given twice, is the one
// thing left to refuse.
json Quest(const std::string& id, const std::string& action) {
    json holder = {{"cost", 0},    {"data", json::array()}, {"id", action},        {"req", json::array()},
                   {"trigger", 3}, {"triggerCount", 0},     {"triggerWait", false}};
    return {{"id", id},
            {"icon", "quest"},
            {"desc", ""},
            {"name", id},
            {"reqs", json::array()},
            {"actions", json::array({holder})},
            {"main", false},
            {"status", 0}};
}

}  // namespace

TEST_F(SaveRule, EveryLoadedSavePlaysSavesAndLoadsAgainAndEveryOtherIsRefusedWithItsReason) {
    SoundGame();
    LoadSave::LoadSaveMgmt::UpdateSave("1", "sound");
    const std::string info = Read("1info.qk"), libText = Read("1lib.qk"), gameText = Read("1game.qk");
    // Parsed once and copied for each case, so no damage adds to another. The texts are kept as
    // well, to put the slot back exactly as it was written.
    const json gameDoc = json::parse(gameText), libDoc = json::parse(libText);

    using Edit = std::function<void(json&)>;
    // The edit gets the content of the file, not the frame around it, so the damage has to be
    // found by the checks on the game's or the library's own values.
    struct Case {
        const char* what;
        const char* file;  // "game" or "lib": the edited content
        Edit edit;
        // What the refusal names; empty for a state play can reach, which must load and play.
        std::string reason;
    };
    // The largest 32 bit signed number. Counting one further would overflow, which is why the
    // counters below are refused at this value while a stock of exactly this size is accepted.
    const int Max = 2147483647;
    std::vector<Case> cases = {
        // States play reaches.
        {"the sound save", "game", [](json&) {}, ""},
        {"ap above apMax after addAP", "game", [](json& g) { Element(g, "units", "scout")["ap"] = 40; }, ""},
        {"ap far above apMax", "game", [&](json& g) { Element(g, "units", "scout")["ap"] = Max - 1; }, ""},
        {"hp 0 after a stat change", "game", [](json& g) { Element(g, "units", "scout")["hp"] = 0; }, ""},
        {"hp 0 of a building", "game", [](json& g) { Element(g, "buildings", "house")["hp"] = 0; }, ""},
        {"hpMax 0 and hp 0", "game",
         [](json& g) {
             // Both go down together so hp does not exceed its maximum; hp 0 by itself has a row
             // of its own above.
             Element(g, "units", "scout")["hp"] = 0;
             Element(g, "units", "scout")["hpMax"] = 0;
         },
         ""},
        {"a unit on ground changed under it", "game",
         [](json& g) {
             // The scout's field turns to deep water, which it can not walk.
             SetCell(Level(g)["terrains"][0], 3, 6, 1);
         },
         ""},
        {"a unit of no town", "game", [](json& g) { Element(g, "units", "scout")["townId"] = -1; }, ""},
        {"a unit type the library lacks", "game", [](json& g) { Element(g, "units", "scout")["type"] = "dragon"; }, ""},
        {"a building type the library lacks", "game",
         [](json& g) { Element(g, "buildings", "house")["type"] = "tower9"; }, ""},
        {"a town stock without inhabitant", "game",
         [](json& g) {
             // A stock is a list of pairs of name and amount. The list is rebuilt without the one
             // pair, so the other goods of the town stay and only the inhabitants are missing.
             auto& res = Town(g, 1)["res"];
             json kept = json::array();
             for (auto& r : res)
                 if (r[0] != "inhabitant") kept.push_back(r);
             res = kept;
         },
         ""},
        {"a town stock of null", "game", [](json& g) { Town(g, 1)["res"] = nullptr; }, ""},
        {"a town stock of []", "game", [](json& g) { Town(g, 1)["res"] = json::array(); }, ""},
        {"a town stock of {}", "game", [](json& g) { Town(g, 1)["res"] = json::object(); }, ""},
        {"a stock at the end of its count", "game",
         [&](json& g) {
             for (auto& r : Town(g, 1)["res"])
                 if (r[0] == "gold") r[1] = double(Max);
         },
         ""},
        {"a town without its produce modifier", "game", [](json& g) { Town(g, 1)["modi"] = json::array(); }, ""},

        // References.
        {"a unit of a missing player", "game", [](json& g) { Element(g, "units", "scout")["playerId"] = 9; },
         "the unit 1 (scout) belongs to the player 9, which the game does not have"},
        {"a unit of a missing town", "game", [](json& g) { Element(g, "units", "scout")["townId"] = 9; },
         "names the town 9, which the game does not have"},
        {"a building of no town", "game", [](json& g) { Element(g, "buildings", "house")["townId"] = -1; },
         "the building 4 (house) belongs to no town"},
        {"a building of a missing town", "game", [](json& g) { Element(g, "buildings", "house")["townId"] = 9; },
         "names the town 9"},
        {"a building of another player's town", "game",
         [](json& g) { Element(g, "buildings", "house")["playerId"] = 2; },
         "belongs to the player 2 and to the town 1 of the player 1"},
        {"a unit in another player's town", "game",
         [](json& g) {
             // The player 2 and the town 1 both exist, so each reference is sound when looked at
             // alone. What is wrong is the pair, since the town belongs to player 1.
             Element(g, "units", "scout")["townId"] = 1;
             Element(g, "units", "scout")["playerId"] = 2;
         },
         "belongs to the player 2 and to the town 1 of the player 1"},
        {"a town of a missing player", "game", [](json& g) { Town(g, 1)["playerId"] = 7; }, "the player 7"},
        {"an improvement the library lacks", "game",
         [](json& g) {
             // The layer's numbers point into ids: 0 is the empty name and 1 is moat9. Only the
             // first field then refers to the unknown improvement.
             Level(g)["improvement"]["ids"] = {"", "moat9"};
             SetFirst(Level(g)["improvement"], 1, 0);
         },
         "names the improvement moat9"},
        {"a town coat the library lacks", "game", [](json& g) { Town(g, 1)["coat"] = "gryphon9"; },
         "names the coat gryphon9"},
        {"a player coat the library lacks", "game", [](json& g) { Player(g, 1)["coat"] = "77"; }, "names the coat 77"},
        {"an element the library lacks", "game",
         [](json& g) { Player(g, 1)["elements"]["elements"].push_back("ice9"); }, "names the element ice9"},
        {"a game modifier of no game option", "game",
         [](json& g) {
             // The arrays are spelled out because nlohmann::json reads nested braces that hold a
             // text and a value as an object with that key, not as a list of pairs.
             g["modi"] = json::array({json::array({"flying9", "5%"})});
         },
         "names the game option flying9"},
        {"a town overlay the library lacks", "game", [](json& g) { Town(g, 1)["overlay"] = Overlay("swamp9", 16, 12); },
         "names the overlay swamp9"},
        {"a notification action the library lacks", "game",
         [](json& g) {
             // The list mixes full notifications, stored as objects, with short arrays for
             // repeated ones, so the type is checked first. The case needs a notification with an
             // action in the sound game; without one nothing changes, the save loads and the case
             // fails.
             for (auto& i : g["infos"])
                 if (i.is_object() && i.contains("action")) {
                     i["action"]["id"] = "teleport9";
                     break;
                 }
         },
         "names the action teleport9"},
        {"a quest action the library lacks", "game",
         [](json& g) { Player(g, 1)["quests"] = {Quest("q", "teleport9")}; },
         "the player 1 (Ada)'s quest q names the action teleport9"},
        {"a quest listed twice", "game",
         [](json& g) {
             // moveTo is an action the library has, so the refusal must come from the id that
             // occurs twice.
             Player(g, 1)["quests"] = {Quest("q", "moveTo"), Quest("q", "moveTo")};
         },
         "has the quest q twice"},
        {"a deposit the library lacks", "game",
         [](json& g) {
             // The first field holds 3 mithril9, the others nothing.
             auto& d = Level(g)["deposits"];
             // The three parts have to agree: kind 0 is nothing and kind 1 names mithril9, one
             // field uses kind 1, and one amount follows for it. With a wrong count somewhere the
             // refusal would be about the layout and not about the resource.
             d["kinds"] = json::array({nullptr, json::array({"mithril9"})});
             std::vector<int> fields(192, 0);
             fields.front() = 1;
             d["fields"] = Maps::Packed::Ints(fields);
             Maps::Packed::Writer amounts;
             amounts.Signed(3);
             d["amounts"] = amounts.Text();
         },
         "names the resource mithril9"},
        {"a terrain number the library lacks", "game", [](json& g) { SetFirst(Level(g)["terrains"][0], 6000, 0); },
         "names the terrain number 6000"},
        {"a winter terrain number the library lacks", "game",
         [](json& g) { SetCell(Level(g)["winterTerrains"][0], 15, 11, 99); }, "names the terrain number 99"},
        {"the acting player is nature", "game", [](json& g) { g["players"]["actPlayer"] = 0; }, "the acting player 0"},
        {"two towns of one id", "game", [](json& g) { Town(g, 1)["id"] = 0; }, "two towns have the id 0"},
        {"a town id above the counter", "game", [](json& g) { g["towns"]["createTownCounter"] = 0; },
         "the town 1 (Harbour) has an id above the town counter 0"},
        {"a player counter below the players", "game", [](json& g) { g["players"]["createPlayerCounter"] = 1; },
         "the player counter 1"},

        // Counters.
        {"the last round", "game", [&](json& g) { g["round"] = Max; }, "the round 2147483647"},
        {"the town counter at its end", "game", [&](json& g) { g["towns"]["createTownCounter"] = Max; },
         "the town counter 2147483647"},
        {"the player counter at its end", "game", [&](json& g) { g["players"]["createPlayerCounter"] = Max; },
         "the player counter 2147483647"},

        // States no game writes.
        {"a position of two numbers", "game",
         [](json& g) {
             Element(g, "units", "scout")["pos"] = {3, 6};
         },
         "position [3,6]"},
        {"a position of four numbers", "game",
         [](json& g) {
             Town(g, 1)["pos"] = {12, 6, 0, 1};
         },
         "position [12,6,0,1]"},
        {"two units on one field", "game",
         [](json& g) {
             // A copy of the scout is placed on the field of the light unit. The scout itself
             // keeps its field, so the copy and the light unit are the two that clash.
             json other = Element(g, "units", "scout");
             other["pos"] = Element(g, "units", "light")["pos"];
             g["units"].push_back(other);
         },
         "stands on the field of the unit"},
        {"two buildings on one field", "game",
         [](json& g) { Element(g, "buildings", "house")["pos"] = Element(g, "buildings", "hallLight")["pos"]; },
         "stands on the field of the building"},
        {"a town overlay larger than the map", "game",
         [](json& g) { Town(g, 1)["overlay"] = Overlay("boundary", 40, 12); }, "an overlay of 40x12"},
        {"fog cells outside their alphabet", "game",
         [](json& g) {
             // Fog cells are packed as character codes. The foreign one sits in the last of the
             // 192 fields, so a check that stops early would miss it.
             std::vector<int> cells(192, '0');
             cells.back() = 'x';
             SetCells(Player(g, 1)["fog"]["visible"][0], cells);
         },
         "fog cell x"},
        {"a level listed twice", "game",
         [](json& g) {
             g["map"]["levels"].push_back(g["map"]["levels"][0]);
             // Both human players get a second fog layer to go with the second level. Otherwise
             // the number of fog layers would be wrong too and could be refused first.
             for (int p : {1, 2}) {
                 auto& fog = Player(g, p)["fog"]["visible"];
                 if (!fog.empty()) fog.push_back(fog[0]);
             }
         },
         "the level 0 twice"},
        {"a town level of no town type", "game", [](json& g) { Town(g, 1)["level"] = 6; }, "the level 6"},
        {"a town level 0", "game", [](json& g) { Town(g, 1)["level"] = 0; }, "the level 0"},
        {"a negative stock", "game",
         [](json& g) {
             Town(g, 1)["res"].push_back({"wood", -3.0});
         },
         "the stock -3 of wood"},
        {"a town's overlay without the grid of a level", "game", [](json& g) { Town(g, 1)["overlay"][0][1].erase(0); },
         "levels of a map of"},
        // The stored library: numbers no data file gives, and a calendar a turn end can not follow.
        {"a house for all the workers there are", "lib",
         [](json& l) { Record(l, "building", "house")["worker"] = 2147483647; }, "house holds the worker 2147483647"},
        {"a weight only a float can hold", "lib", [](json& l) { Record(l, "resource", "wood")["weight"] = 2147483647; },
         "wood holds the weight"},
        {"a cost beyond counting", "lib",
         [](json& l) {
             // The nested arrays keep this a list holding one pair; plain braces would turn it
             // into an object with the key wood.
             Record(l, "unit", "scout")["cost"] = json::array({json::array({"wood", 2000000})});
         },
         "scout holds the cost"},
        {"a round record without its id", "lib", [](json& l) { Record(l, "round", "4")["id"] = "spring"; },
         "lacks the round record 4"},
        {"a record with an empty id", "lib", [](json& l) { Record(l, "usage", "food")["id"] = ""; },
         "the library usage has a record without an id"},
        {"a record twice", "lib", [](json& l) { Record(l, "unit", "scout")["id"] = "worker"; },
         "the library unit has the record worker twice"},
        // An action cost that turns the action points over.
        {"a building's action below all costs", "lib",
         [](json& l) { Record(l, "building", "hallLight")["action"][0]["cost"] = -2147483648LL; },
         "hallLight holds the action -2147483648"},
        {"a unit's action below all costs", "game",
         [](json& g) {
             // The lowest 32 bit number as a cost: taking it from 5 AP gives 5 + 2147483648, more
             // than an int can hold. The LL suffix is needed because 2147483648 itself does not
             // fit an int. The holder is otherwise complete, so its cost is what gets refused.
             g["units"][0]["action"] = json::array({{{"id", "moveTo"},
                                                     {"cost", -2147483648LL},
                                                     {"trigger", 0},
                                                     {"triggerWait", false},
                                                     {"triggerCount", 0},
                                                     {"req", json::array()},
                                                     {"data", json::array()}}});
         },
         "action moveTo costs -2147483648 AP"},
        {"a usage of no resource", "lib", [](json& l) { Record(l, "usage", "food")["id"] = "zz9"; },
         "usage zz9 is no resource"},
    };

    int damaged = 0, refused = 0, stuck = 0, lateRefusals = 0, reachableRefused = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Works on a copy and rewrites one of the three files; the other two in the slot stay
        // sound.
        json doc = std::string(c.file) == "game" ? gameDoc : libDoc;
        c.edit(std::string(c.file) == "game" ? doc["game"]["content"] : doc["lib"]["content"]);
        Write(std::string("1") + c.file + ".qk", doc.dump());
        bool reachable = c.reason.empty();
        // Adds 1 for a case that expects a refusal and 0 for a state play can reach, so refused
        // can be compared with it at the end.
        damaged += !reachable;

        // Taken anew for each case, because an accepted case leaves its own game running and the
        // next refusal must leave exactly that one in place.
        const json before = Game::SaveGameData(*game->data);
        auto* running = game.get();
        qe::Log::ClearEntries();
        std::string why;
        if (!Load("1", why)) {
            // Refused: with the slot and the reason, and nothing of the running game replaced.
            EXPECT_FALSE(reachable) << "refused: " << why;
            reachableRefused += reachable;
            EXPECT_TRUE(why.starts_with("The save sound can not be loaded")) << why;
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
            // The message is shown to a player, so a slash counts as a leaked file path. A reason
            // text may therefore not contain one for other purposes.
            EXPECT_EQ(why.find('/'), std::string::npos) << "a machine path: " << why;
            EXPECT_EQ(game.get(), running);
            // Compared inside EXPECT_TRUE so that a failure prints one line instead of two whole
            // games.
            EXPECT_TRUE(Game::SaveGameData(*game->data) == before) << "the running game changed";
            // Counts a refusal only if it names both the save and the expected reason. One refused
            // for another reason is missing from the total and fails the comparison after the loop
            // too.
            refused += !reachable && why.starts_with("The save sound can not be loaded") &&
                       why.find(c.reason) != std::string::npos;
        } else {
            EXPECT_TRUE(reachable) << "loaded a save that should be refused for " << c.reason;
            // Accepted: three rounds, a save, and that save loads to an equal game.
            if (!PlayRounds(3, why)) {
                ADD_FAILURE() << why;
                ++stuck;
            } else {
                LoadSave::LoadSaveMgmt::UpdateSave("2", "again");
                const json played = Game::SaveGameData(*game->data);
                if (!Load("2", why)) {
                    ADD_FAILURE() << "the next load refuses: " << why;
                    ++lateRefusals;
                } else {
                    // The patch lists just the places that differ, and an empty patch means the
                    // games are equal. It is cut to 600 characters because a game that differs
                    // widely would flood the output.
                    auto patch = json::diff(played, Game::SaveGameData(*game->data));
                    EXPECT_TRUE(patch.empty()) << "the game loaded again differs: " << patch.dump().substr(0, 600);
                }
            }
        }
        // Puts back all three files, whichever one was edited, and removes the second slot, so the
        // next case starts from the sound save again.
        Write("1info.qk", info);
        Write("1lib.qk", libText);
        Write("1game.qk", gameText);
        LoadSave::LoadSaveMgmt::DeleteFile("2");
    }
    EXPECT_EQ(refused, damaged);
    // The zero for crashes is fixed text: a crash would end the program before this line is
    // printed.
    std::printf("%d damaged saves, %d refused with a message, 0 crashes, %d stuck rounds, %d saves the next load "
                "refuses, %d reachable states refused\n",
                damaged, refused, stuck, lateRefusals, reachableRefused);
}

// The counters stop one short of their end, where the load would refuse the game; and a game the load
// would refuse is not written at all: the slot keeps the save it had.
TEST_F(SaveRule, CountersStopBeforeTheirEndAndAGameTheLoadWouldRefuseIsNotWritten) {
    SoundGame();
    using LoadSave::LoadSaveMgmt;
    LoadSaveMgmt::UpdateSave("1", "sound");

    const int Max = 2147483647;
    game->data->round = Max - 1;
    // The round was written straight into the data, so the round manager has to take it over
    // before a turn end counts on from it.
    game->gameRound.Load();
    game->NextPlayer();
    game->RunToEnd();
    // The first press passes the turn from player 1 to player 2 and the second would raise the
    // round. Clearing the message in between ensures that the one checked below comes from the
    // second.
    game->lastError.clear();
    game->NextPlayer();
    game->RunToEnd();
    EXPECT_NE(game->lastError.find("the last round it can count"), std::string::npos) << game->lastError;
    // The round stays at 2147483646. One more would be the value the load refuses as the last
    // round, so the turn end stops before it.
    EXPECT_EQ(game->data->round, Max - 1);
    game->data->round = 4;
    game->gameRound.Load();

    game->data->towns.createTownCounter = Max - 1;
    EXPECT_THROW(Game::S::Towns().Create("Last", 1, {5, 5, 0}, false), Tools::InvalidDataError);
    // The refusal comes before the count: a failed Create leaves the counter as it was, so the
    // game can still be saved.
    EXPECT_EQ(game->data->towns.createTownCounter, Max - 1);
    game->data->players.createPlayerCounter = Max - 1;
    EXPECT_THROW(game->data->players.CreatePlayer("Cy", "north", Players::PlayerType::Human), Tools::InvalidDataError);
    // Back to the values that fit the game: the highest town id is 1 and the highest player id is
    // 2. A lower counter would itself be refused, and the saves below must fail for the stock
    // alone.
    game->data->towns.createTownCounter = 1;
    game->data->players.createPlayerCounter = 2;

    Game::S::Town(1).res.Set("wood", -4);
    try {
        LoadSaveMgmt::UpdateSave("1", "bad");
        ADD_FAILURE() << "a game the load refuses was written";
    } catch (const qe::SaveError& e) {
        EXPECT_NE(std::string(e.what()).find("the stock -4 of wood"), std::string::npos) << e.what();
    }
    // The slot still carries its old name and not "bad", so the game was checked before the file
    // was touched.
    EXPECT_EQ(LoadSaveMgmt::ReadSlot("1").info.name, "sound");
    // An autosave of it does not stop the turn; the player is told once.
    LoadSaveMgmt::UpdateSaveInBackground("1", "bad");
    // The failure of a background save shows up as a window during an update. The second update
    // makes sure that the same failure is not reported again.
    game->Update();
    game->Update();
    EXPECT_EQ(std::count(view.windows.begin(), view.windows.end(), "Can not save the game"), 1);
    EXPECT_EQ(LoadSaveMgmt::ReadSlot("1").info.name, "sound");
    // So does the autosave the turn end takes over its frames, for a stock and for a number.
    testlib::Run(LoadSaveMgmt::UpdateSaveOverFrames("1", "bad"));
    game->Update();
    // The view is not cleared in this test, so the counts add up: 1 after the background save, 2
    // and 3 after the two saves taken over frames.
    EXPECT_EQ(std::count(view.windows.begin(), view.windows.end(), "Can not save the game"), 2);
    // The wood is made sound again, so the iron is the one value left to refuse. 1e300 is a valid
    // double but far beyond any count the game can store.
    Game::S::Town(1).res.Set("wood", 4);
    Game::S::Town(1).res.Set("iron", 1e300);
    testlib::Run(LoadSaveMgmt::UpdateSaveOverFrames("1", "bad"));
    // Waits for writes still under way, so that the window count and the slot are checked after
    // the save has come to its end.
    LoadSaveMgmt::FinishWrites();
    game->Update();
    EXPECT_EQ(std::count(view.windows.begin(), view.windows.end(), "Can not save the game"), 3);
    EXPECT_EQ(LoadSaveMgmt::ReadSlot("1").info.name, "sound");
}

TEST_F(SaveRule, AGameSavedInWinterKeepsThePicturesItShowedAfterTheLoad) {
    SoundGame();
    game->data->round = 5;
    game->gameRound.Load();
    // Two turn ends take the round from 5 to 6 through a real round update, which is what gives
    // the hall its winter picture. Setting round 6 directly would skip that step.
    EndTurn();
    EndTurn();
    ASSERT_TRUE(game->gameRound.IsSeason("winter"));
    // Gives the picture of the first hall found. The fallback text matches none of the expected
    // pictures, so a missing hall fails the comparison.
    auto hall = [] {
        for (auto* b : Game::S::Building().GetAll())
            if (b->data->type == "hallLight") return b->data->sprite;
        return std::string("no hall");
    };
    ASSERT_EQ(hall(), "!Buildings/hallLightWinter");
    LoadSave::LoadSaveMgmt::UpdateSave("1", "winter");
    std::string why;
    ASSERT_TRUE(Load("1", why)) << why;
    EXPECT_EQ(hall(), "!Buildings/hallLightWinter");

    // A hall whose round reported something keeps its summer picture in the winter round; so does
    // the game loaded from a save of that round, which saves as it was saved.
    for (auto* b : Game::S::Building().GetAll())
        if (b->data->type == "hallLight") {
            // Brings about by hand the state described above: FinishInit() picks the picture from
            // isWinter, although the season is still winter.
            b->isWinter = false;
            b->FinishInit();
        }
    ASSERT_EQ(hall(), "!Buildings/hallLight");
    LoadSave::LoadSaveMgmt::UpdateSave("1", "winter");
    const auto saved = Game::SaveGameData(*game->data);
    ASSERT_TRUE(Load("1", why)) << why;
    // The picture has to come from what was saved. Working it out from the season on load would
    // give the winter one here.
    EXPECT_EQ(hall(), "!Buildings/hallLight");
    EXPECT_TRUE(Game::SaveGameData(*game->data) == saved);
    EndTurn();
    EndTurn();
    // The next round update, from round 6 to 7 and still in winter, sets the winter picture again,
    // so the summer one lasted for that round only.
    EXPECT_EQ(hall(), "!Buildings/hallLightWinter");
}

// The same rule over damage drawn at random from the sound save: any value of the game (its map, fog,
// players, towns, units, buildings, quests), of the library stored with it or of its info changed to
// another number, a foreign text, nothing at all, or removed, and an entry of a list listed twice or
// taken out. QM_DAMAGE_SEED, QM_DAMAGES (per file), QM_DAMAGE_PARTS (a part of the game, e.g. "/map")
// and QM_DAMAGE_FROM (a slot of an earlier format) make another or a longer run.
TEST_F(SaveRule, RandomDamageIsRefusedWithItsReasonOrPlaysAndSavesAgain) {
    SoundGame();
    LoadSave::LoadSaveMgmt::UpdateSave("1", "sound");
    std::string label = "sound";
    // QM_DAMAGE_FROM: the slot of an earlier format to damage instead ("old", "two", "three", "four").
    if (const char* from = std::getenv("QM_DAMAGE_FROM"); from && *from) {
        for (const char* f : {"info.qk", "lib.qk", "game.qk"})
            std::filesystem::copy_file(std::filesystem::path(QM_FIXTURES_DIR) / "world" / "saves" /
                                           (from + std::string(f)),
                                       File(std::string("1") + f), std::filesystem::copy_options::overwrite_existing);
        // A refusal names the save by the name stored in it, so the name expected below is read
        // from the slot that was copied in.
        label = LoadSave::LoadSaveMgmt::ReadSlot("1").info.name;
    }
    // Read after the possible copy, so the damage starts from, and the slot is restored to,
    // whichever save was chosen.
    const std::string infoText = Read("1info.qk"), libText = Read("1lib.qk"), gameText = Read("1game.qk");
    // With the fixed default seed a run draws the same damages each time, so a failure can be
    // repeated. The draws below use the remainder of the raw number because the standard fixes the
    // output of mt19937 but not that of its distributions.
    std::mt19937 draw(static_cast<unsigned>(qmtest::EnvNumber("QM_DAMAGE_SEED", 3)));
    const std::vector<json> values = {
        -1, 0, 1, 7, 2147483647, -2147483648LL, 0.5, "zz9", "", nullptr, json::array(), json::object(), true};

    // From here on File means this struct and no longer the fixture's function used above. It
    // keeps a reference to the text, which is fine as the three strings live until the test ends.
    struct File {
        const char* name;  // "game", "lib" or "info"
        const std::string& text;
        int draws;
    };
    // QM_DAMAGES, when set, replaces all three defaults, so the info file then gets as many draws
    // as the game.
    for (const File& file : {File{"game", gameText, qmtest::EnvNumber("QM_DAMAGES", 60)},
                             File{"lib", libText, qmtest::EnvNumber("QM_DAMAGES", 30)},
                             File{"info", infoText, qmtest::EnvNumber("QM_DAMAGES", 10)}}) {
        const json sound = json::parse(file.text);
        const json& content = sound[file.name]["content"];
        // Every value of the content, by its JSON pointer, and every list that is not empty.
        std::vector<json::json_pointer> leaves, lists;
        // A std::function, because the lambda has to call itself through the captured variable.
        std::function<void(const json&, const json::json_pointer&)> walk = [&](const json& j,
                                                                               const json::json_pointer& at) {
            // An empty list or object counts as a value, since there is nothing inside it to
            // damage. This also keeps empty lists out of lists, so the remainder by l.size() below
            // does not divide by zero.
            if (!j.is_structured() || j.empty()) {
                leaves.push_back(at);
                return;
            }
            if (j.is_array()) lists.push_back(at);
            if (j.is_object())
                for (auto& [k, v] : j.items()) walk(v, at / k);
            else
                for (size_t i = 0; i < j.size(); ++i) walk(j[i], at / i);
        };
        const char* only = std::getenv("QM_DAMAGE_PARTS");
        // Starts at the chosen part but keeps its path in front, so the pointers still count from
        // the content. A part that does not exist throws and ends the test instead of drawing from
        // nothing.
        if (only && *only && std::string(file.name) == "game")
            walk(content.at(json::json_pointer(only)), json::json_pointer(only));
        else
            walk(content, json::json_pointer());
        const std::string slotFile = std::string("1") + file.name + ".qk";

        int damaged = 0, refused = 0, played = 0;
        for (int n = 0; n < file.draws; ++n) {
            json doc = sound;
            auto at = leaves[draw() % leaves.size()];
            json& g = doc[file.name]["content"];
            // There are 13 values, so pick runs from 0 to 15: 0 to 12 put in a value, 13 removes
            // one, 14 lists an entry twice and 15 takes one out. With no list to draw from, 14 and
            // 15 remove a value as well.
            size_t pick = draw() % (values.size() + 3);
            std::string what = std::string(file.name) + " " + at.to_string();
            if (pick > values.size() && !lists.empty()) {
                // A list with one of its entries twice or one fewer: a record listed again, or lost.
                auto list = lists[draw() % lists.size()];
                json& l = g[list];
                size_t i = draw() % l.size();
                what = std::string(file.name) + " " + list.to_string() + "/" + std::to_string(i);
                if (pick == values.size() + 1) {
                    // The entry is copied before the insert, which moves the entries behind it.
                    l.insert(l.begin() + static_cast<std::ptrdiff_t>(i), json(l[i]));
                    what += " twice";
                } else {
                    l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
                    what += " taken out";
                }
            } else if (pick >= values.size()) {
                // Removes a key from an object. A value inside a list is left alone here, as
                // taking out list entries has its own pick; the document then stays sound and is
                // skipped below.
                g[at.parent_pointer()].is_object() ? (void)g[at.parent_pointer()].erase(at.back()) : (void)0;
                what += " removed";
            } else {
                g[at] = values[pick];
                what += " = " + values[pick].dump();
            }
            // A drawn value can equal the one already there, such as 0 for 0. That is no damage,
            // so it is not counted, and damaged can be lower than the number of draws.
            if (doc == sound) continue;
            SCOPED_TRACE(what);
            ++damaged;
            Write(slotFile, doc.dump());
            const json before = Game::SaveGameData(*game->data);
            auto* running = game.get();
            std::string why;
            // Nobody knows beforehand whether a drawn damage matters, so both outcomes are
            // allowed. A refusal must be in words and leave the running game alone; an accepted
            // save must get through play, save and load.
            if (!Load("1", why)) {
                // A damaged info file may have lost the save's name: the slot is named instead.
                const bool named = why.starts_with("The save " + label + " can not be loaded: ") ||
                                   (slotFile == "1info.qk" && why.starts_with("The save 1 can not be loaded: "));
                EXPECT_TRUE(named) << why;
                // The parser's own message would mean that a wrong type was noticed by accident
                // and passed on, instead of being explained to the player.
                EXPECT_EQ(why.find("json.exception"), std::string::npos) << "not in words: " << why;
                EXPECT_EQ(why.find('/'), std::string::npos) << why;
                EXPECT_EQ(game.get(), running);
                EXPECT_TRUE(Game::SaveGameData(*game->data) == before);
                ++refused;
            } else if (!PlayRounds(3, why)) {
                ADD_FAILURE() << why;
            } else if (!Save("2", why)) {
                ADD_FAILURE() << "the game played does not save: " << why;
            } else {
                // Taken before the load, which replaces the running game with the one read back.
                const json saved = Game::SaveGameData(*game->data);
                if (!Load("2", why))
                    ADD_FAILURE() << "the next load refuses: " << why;
                else
                    EXPECT_TRUE(json::diff(saved, Game::SaveGameData(*game->data)).empty());
                ++played;
            }
            Write(slotFile, file.text);
            LoadSave::LoadSaveMgmt::DeleteFile("2");
        }
        // The totals are printed but not checked, as they change with the seed and the number of
        // draws.
        std::printf("%s: %d drawn damages: %d refused with a message, %d played, saved and loaded again\n", file.name,
                    damaged, refused, played);
    }
}
