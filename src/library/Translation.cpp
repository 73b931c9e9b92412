/*
 * Finds the text of a key in the current language, picks a plural form and fills in arguments. The
 * free T functions forward to the table held by LSys::tem and hand the key back while there is
 * none. In the table GetPlural picks the key, Translate finds the record, Value picks its text for
 * lang, and FormatText fills the placeholders. UpdateLang sets the lang these lookups read, so it
 * has to run again when the language option or the language records change. Gaps in the data log a
 * warning and give a fallback text.
 */
#include "library/Translation.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Services.h"
#include "library/LSys.h"
#include "library/PanelBuilder.h"

namespace Libraries {

namespace {
// The engine gives an ISO code; the language records are named after the language.
std::string SystemLanguageName() {
    static const std::pair<const char*, const char*> names[] = {{"en", "english"},   {"de", "german"},
                                                                {"fr", "french"},    {"es", "spanish"},
                                                                {"it", "italian"},   {"pt", "portuguese"},
                                                                {"nl", "dutch"},     {"pl", "polish"},
                                                                {"ru", "russian"},   {"cs", "czech"},
                                                                {"sv", "swedish"},   {"da", "danish"},
                                                                {"fi", "finnish"},   {"no", "norwegian"},
                                                                {"nb", "norwegian"}, {"hu", "hungarian"},
                                                                {"tr", "turkish"},   {"el", "greek"},
                                                                {"uk", "ukrainian"}, {"ja", "japanese"},
                                                                {"ko", "korean"},    {"zh", "chinesesimplified"},
                                                                {"ar", "arabic"},    {"he", "hebrew"}};
    // The names above are keyed in lower case, so the code is lowered before comparing. An
    // unlisted code is returned itself, and UpdateLang then looks for a language record of that
    // name.
    std::string code = Tools::Lower(qe::Services::SystemLanguage());
    for (auto& [iso, name] : names)
        if (code == iso) return name;
    return code;
}
}  // namespace

void LanguageMgmt::ParseElement(Language& ele, const std::string& header, const std::string& data) {
    if (header == "standard")
        ele.standard = Bool(data);
    else
        BaseMgmt<Language>::ParseElement(ele, header, data);
}

std::string Translation::Value(const std::string& lang) const {
    if (auto* text = trans.Find(lang)) return *text;
    if (!trans.empty()) {
        qe::Log::Warning("Can not find translated " + id + " for " + lang);
        return trans.front().second;
    }
    qe::Log::Warning("Can not find any translation " + id + " for " + lang);
    return id;
}

void Translation::ShowLexicon(UI::PanelBuilder& panel) {
    BaseData::ShowLexicon(panel);
    for (auto& [language, text] : trans) {
        panel.AddHeaderLabel(language);
        panel.AddLabel(text);
    }
}

TranslationMgmt::TranslationMgmt() : BaseMgmt<Translation>("translation") {
    // The loading screen names these two libraries before the table is read.
    GetOrCreate("language").Add("english", "language");
    GetOrCreate("translation").Add("english", "translation");
}

void TranslationMgmt::ParseElement(Translation& ele, const std::string& header, const std::string& data) {
    // Unlike in LanguageMgmt nothing is passed on to the base parser, so any header that arrives
    // here becomes a language.
    ele.Add(header, data);
}

std::string TranslationMgmt::Translate(const std::string& key) const {
    if (auto* found = Data.Find(key)) return (*found)->Value(lang);
    qe::Log::Warning("No translation for " + key + " exist");
    return key;
}

std::string TranslationMgmt::GetPlural(const std::string& key, const TArg& p0) const {
    if (!p0.text) return key;
    auto n = Tools::ConvertHelper::ParseInt(*p0.text);
    // With key "day" and p0 "5" this gives "dayPlural" if the table has it; "0" does the same,
    // while "1" keeps "day".
    if (n && *n != 1 && ContainsKey(key + "Plural")) return key + "Plural";
    return key;
}

std::optional<std::string> FormatText(const std::string& text, const TArg& p0, const TArg& p1, const TArg& p2) {
    const TArg* args[3] = {&p0, &p1, &p2};
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '{') {
            // A doubled brace stands for a literal one: "{{0}}" comes out as "{0}". This has to be
            // tested before the search for a placeholder, which would take the second brace as
            // part of the number.
            if (i + 1 < text.size() && text[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            size_t close = text.find('}', i);
            // An empty "{}" is refused here because std::stoi throws on an empty text.
            if (close == std::string::npos || close == i + 1) return std::nullopt;
            std::string inner = text.substr(i + 1, close - i - 1);
            // At most three digits reach std::stoi, so it cannot overflow. Leading zeros pass:
            // "{01}" means the second argument.
            if (inner.find_first_not_of("0123456789") != std::string::npos || inner.size() > 3) return std::nullopt;
            int n = std::stoi(inner);
            if (n > 2) return std::nullopt;
            if (args[n]->text) out += *args[n]->text;
            // Continuing from the closing brace keeps the loop from meeting it as a lone '}',
            // which is refused below.
            i = close;
        } else if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return std::nullopt;
        } else {
            out += c;
        }
    }
    return out;
}

std::string TranslationMgmt::Translate(const std::string& key, const TArg& p0, const TArg& p1, const TArg& p2) const {
    // The plural form depends on p0 alone, so the count that decides it has to be the first
    // argument.
    std::string text = Translate(GetPlural(key, p0));
    if (auto filled = FormatText(text, p0, p1, p2)) return *filled;
    qe::Log::Warning("Can not translate " + key + ": the text " + text + " does not fit its arguments");
    return text;
}

void TranslationMgmt::UpdateLang() {
    std::string value;
    // Without an options table that holds "language", the stored preference decides, with
    // "english" as its default.
    if (LSys::tem && LSys::tem->options && LSys::tem->options->ContainsKey("language"))
        value = (*LSys::tem->options)["language"].Value();
    else
        value = qe::Prefs::GetString("language", "english");
    // Resolved before the record check below, so a system language without a record takes the same
    // fallback as any other choice.
    if (value == "langSystem") value = SystemLanguageName();
    lang = value;

    LanguageMgmt* languages = LSys::tem ? LSys::tem->languages : nullptr;
    // While there are no language records the wanted name is kept unchecked. This also means that
    // front() below has an element to return.
    if (!languages || languages->ContainsKey(lang) || languages->Length() == 0) return;
    for (Language* l : languages->Values()) {
        if (l->standard) {
            lang = l->id;
            return;
        }
    }
    qe::Log::Warning("No language is marked as standard; using " + languages->Values().front()->id);
    lang = languages->Values().front()->id;
}

namespace {
const TranslationMgmt* Table() { return LSys::tem ? LSys::tem->translations : nullptr; }
}  // namespace

std::string T(const std::string& key) {
    if (auto* t = Table()) return t->Translate(key);
    return key;
}

std::string T(const std::string& key, TArg p0, TArg p1, TArg p2) {
    if (auto* t = Table()) return t->Translate(key, p0, p1, p2);
    return key;
}

std::string T(const std::string& key, const std::vector<TArg>& args) {
    if (args.empty()) return T(key);
    // The size tests guard the indexing: with one argument, args[1] and args[2] are not touched.
    if (args.size() <= 3)
        return T(key, args[0], args.size() > 1 ? args[1] : TArg{}, args.size() > 2 ? args[2] : TArg{});
    // No lookup happens for too many arguments; the returned text names the key and lists the
    // arguments, as in "a;b;c;d".
    std::string joined;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) joined += ";";
        joined += args[i].text.value_or("");
    }
    return key + " hast to much to translate in " + joined;
}

}  // namespace Libraries
