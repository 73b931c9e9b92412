#pragma once
// Settings as library records: a default and a widget type. A system option keeps its value in the
// player preferences, a game option in the start configuration or the running game's features, a
// player option in the features of the acting player.
#include <string>

#include "library/BaseMgmt.h"

namespace Libraries {

class Option : public BaseData {
  public:
    std::string standard;  // the value while none is stored
    std::string type;      // "bool", "scale=min;max", "text", "dropdown=a;b;c"

    virtual bool Exist() const;
    // The stored text, else standard. A stored text that the type cannot hold warns and gives standard.
    virtual std::string Value() const;
    // Stores and saves the preferences, then runs the option's hook when it has one.
    virtual void SetValue(const std::string& value);

    // "true"/"false" in any case; nothing counts as false; any other text raises a format error.
    bool Bool() const;
    int Int() const;
    // Int held to the range of a "scale=min;max" option, as a stored value may lie outside it.
    int Ranged() const;
    // Whether the lower-cased value equals val.
    bool Same(const std::string& val) const;
    void AddOption(UI::PanelBuilder& panel);

    // Whether text is a value the option's widget can hold.
    bool Valid(const std::string& text) const;

    QM_SAVED_FIELDS(BaseData, standard, type)

  protected:
    // A stored text checked against the type.
    std::string Checked(const std::string& stored) const;
};

class GameOption : public Option {
  public:
    bool Exist() const override;
    std::string Value() const override;
    void SetValue(const std::string& value) override;
};

class PlayerOption : public Option {
  public:
    bool Exist() const override;  // not supported
    std::string Value() const override;
    void SetValue(const std::string& value) override;
};

template <class T> class OptionMgmt : public BaseMgmt<T> {
  public:
    OptionMgmt() : BaseMgmt<T>("option") {}
    explicit OptionMgmt(std::string libraryId) : BaseMgmt<T>(std::move(libraryId)) {}

  protected:
    void ParseElement(T& ele, const std::string& header, const std::string& data) override {
        if (header == "standard")
            ele.standard = data;
        else if (header == "type")
            ele.type = data;
        else
            BaseMgmt<T>::ParseElement(ele, header, data);
    }
};

class GameOptionMgmt : public OptionMgmt<GameOption> {
  public:
    GameOptionMgmt() : OptionMgmt<GameOption>("gameoption") {}
    // The start configuration being set up.
    Tools::OrderedMap<std::string, std::string> startConfig;
};

class PlayerOptionMgmt : public OptionMgmt<PlayerOption> {
  public:
    PlayerOptionMgmt() : OptionMgmt<PlayerOption>("playeroption") {}
};

// Runs the hook of every system option of category "start", in library order.
class OptionHelper {
  public:
    static void RunStartOptions();
};

}  // namespace Libraries
