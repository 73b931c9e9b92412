#pragma once
// Languages and the translation table: one record per key with one text per language.
#include <optional>
#include <string>

#include "library/BaseMgmt.h"
#include "library/T.h"

namespace Libraries {

class Language : public BaseData {
  public:
    bool standard = false;  // chosen when the wanted language has no record
    QM_SAVED_FIELDS(BaseData, standard)
};

class LanguageMgmt : public BaseMgmt<Language> {
  public:
    LanguageMgmt() : BaseMgmt<Language>("language") {}

  protected:
    void ParseElement(Language& ele, const std::string& header, const std::string& data) override;
};

class Translation : public BaseData {
  public:
    // Language id to text, in the order the languages were first given.
    Tools::OrderedMap<std::string, std::string> trans;

    void Add(const std::string& key, const std::string& value) { trans.Set(key, value); }
    // The text for lang, else the first text with a warning, else the id with a warning.
    std::string Value(const std::string& lang) const;
    void ShowLexicon(UI::PanelBuilder& panel) override;
    using BaseData::ShowLexicon;

    QM_SAVED_FIELDS(BaseData, trans)
};

class TranslationMgmt : public BaseMgmt<Translation> {
  public:
    TranslationMgmt();
    std::string lang = "english";

    // The text of key; a missing key warns and gives the key.
    std::string Translate(const std::string& key) const;
    // key + "Plural" when p0's text is a decimal integer other than 1 and the table has that key.
    std::string GetPlural(const std::string& key, const TArg& p0) const;
    // The plural-chosen text with {0}..{2} filled in; a text whose placeholders do not fit shows unfilled
    // with a warning.
    std::string Translate(const std::string& key, const TArg& p0, const TArg& p1, const TArg& p2) const;
    // Chooses the current language from the option "language".
    void UpdateLang();

  protected:
    // Every column is a language.
    void ParseElement(Translation& ele, const std::string& header, const std::string& data) override;
};

// Fills {0}, {1}, {2}; nullopt when the text has another placeholder or an unbalanced brace.
std::optional<std::string> FormatText(const std::string& text, const TArg& p0, const TArg& p1, const TArg& p2);

}  // namespace Libraries
