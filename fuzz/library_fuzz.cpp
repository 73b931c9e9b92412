// Feeds arbitrary bytes to the data-file readers: the CSV reader and the reading of CSV and INI data
// into a library. Bad data may be logged, and a file may be refused, but nothing may crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Compose.h"
#include "engine/Errors.h"
#include "engine/Log.h"
#include "library/BaseMgmt.h"
#include "library/Errors.h"
#include "library/Kcsv.h"
#include "library/SplitHelper.h"
#include "library/Translation.h"

namespace {

// Has a field for each value shape the parser below handles: maps with int and with string values,
// plain numbers and a flag. The fields named in QM_SAVED_FIELDS are the ones the save round trip
// in case 1 can compare.
class FuzzRecord : public Libraries::BaseData {
  public:
    Tools::OrderedMap<std::string, int> cost;
    Tools::OrderedMap<std::string, std::string> data;
    Tools::OrderedMap<std::string, int> modi;
    int hp = 0;
    float speed = 0;
    bool flag = false;
    QM_SAVED_FIELDS(BaseData, cost, data, modi, hp, speed, flag)
};

class FuzzMgmt : public Libraries::BaseMgmt<FuzzRecord> {
  public:
    FuzzMgmt() : BaseMgmt<FuzzRecord>("fuzz") {}

  protected:
    // Headers not matched here go to the base class, so its own columns are fuzzed as well.
    void ParseElement(FuzzRecord& ele, const std::string& header, const std::string& value) override {
        if (header == "cost")
            Res(ele.cost, value);
        else if (header == "data")
            Delimiter(ele.data, value);
        else if (header == "modi")
            Delimiter(ele.modi, value);
        else if (header == "hp")
            ele.hp = Int(value);
        else if (header == "speed")
            ele.speed = Float(value);
        else if (header == "flag")
            ele.flag = Bool(value);
        else
            BaseMgmt<FuzzRecord>::ParseElement(ele, header, value);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // The fuzzer calls this function many times in one process; the static initialiser runs the
    // setup on the first call only.
    static bool quiet = [] {
        qe::Log::SetStderrEnabled(false);
        qe::Log::SetFileEnabled(false);
        qm::Compose();
        return true;
    }();
    (void)quiet;
    // The first byte picks the reader and the rest is its text, so a first byte of 6 gives 6 % 4 =
    // 2, the INI case. Empty input has no such byte, and size - 1 would wrap around.
    if (size == 0) return 0;
    std::string text(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    switch (bytes[0] % 4) {
    case 0: {
        auto rows = Tools::Kcsv::Csv2ArrayOwn(text);
        size_t chars = 0;
        for (auto& row : rows)
            for (auto& cell : row) chars += cell.size();
        if (chars > text.size()) __builtin_trap();  // cells come from the text, never more
        try {
            Tools::Kcsv::Convert(Tools::Kcsv::Read(text));
        } catch (const Tools::FormatError&) {
        }
        break;
    }
    case 1: {
        FuzzMgmt m;
        try {
            // The fixed header takes the bytes straight to the typed columns, with cost named
            // twice so one record gets the same column again. The second call then reads into the
            // same m, on top of these records.
            m.ApplyCsv("id,cost,cost,data,modi,hp,speed,flag,req,icon,hidden,category\n" + text, "fuzz.csv");
            m.ApplyCsv(text, "fuzz2.csv");   // the text's own header
        } catch (const Tools::FileError&) {  // binary or not UTF-8: the file is refused whole
            break;
        }
        FuzzMgmt back;
        // Going through dump and parse tests the JSON text too. By default dump throws on invalid
        // UTF-8, and nothing here catches that.
        back.Load(nlohmann::json::parse(m.Save().dump()));
        if (back.Save() != m.Save()) __builtin_trap();  // a save reads back the same
        break;
    }
    case 2: {
        FuzzMgmt m;
        try {
            m.ApplyIni(text, "fuzz.ini");
        } catch (const qe::IniError&) {
        } catch (const Tools::FileError&) {
        }
        break;
    }
    case 3: {
        Libraries::TranslationMgmt t;
        try {
            // The fixed start makes the input's beginning the english text of key k, which
            // Translate then looks up with int, string and double arguments.
            t.ApplyCsv("id,english\nk," + text, "t.csv");
            t.Translate("k", 1, "a", 2.5);
        } catch (const Tools::FileError&) {
        }
        // Separate try blocks let Delimiter run even when Split throws.
        try {
            Tools::SplitHelper::Split(text);
        } catch (const Tools::IndexError&) {
        }
        try {
            Tools::SplitHelper::Delimiter(text);
        } catch (const Tools::MissingMemberError&) {
        }
        break;
    }
    }
    return 0;
}
