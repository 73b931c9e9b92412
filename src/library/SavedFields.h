#pragma once
// A saved type names its fields once, in a table that writing and reading both walk: a field cannot
// be written under one key and read under another, nor added to one direction only.
//
//   template <>
//   struct Tools::Saved::Fields<Players::Quest> {
//       static constexpr auto all = std::tuple{Tools::Saved::F("id", &Players::Quest::id), ...};
//   };
//   void to_json(nlohmann::json& j, const Quest& q) { Tools::Saved::Write(j, q); }
//   void from_json(const nlohmann::json& j, Quest& q) { Tools::Saved::Read(j, q); }
//
// A field keeps its own encoding through a codec (`F<Codec>`): a struct with
// `static nlohmann::json Write(const M&)` and `static void Read(const nlohmann::json&, M&)`, and
// `static bool Same(const M&, const M&)` where == does not say it, `static void Assign(M&, const M&)`
// where a plain copy would take more than the saved part. A codec whose reading needs the fields
// before it in the table (a grid's cells its width and height) takes the value read so far:
// `static void Read(const nlohmann::json&, M&, const T& owner)` (the full form reads in the order of
// the table; the compact form has no such field). Besides the full form, a table
// gives the compact form of a value against a base (its type record, a plain value): only what
// differs from the base is written, and what is missing reads as the base's.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tools::Saved {

enum Flag : unsigned {
    None = 0,
    // Written in the compact form also when it equals the base.
    Always = 1,
    // The compact form's reader refuses a value without it.
    Needed = 2,
    // Added to the full form later: read as the default value's when missing.
    Later = 4,
    // A list that a save over frames writes an element at a time: the head form leaves it empty.
    InParts = 8,
};

// The field's own to_json and from_json.
struct Plain {
    template <class M> static nlohmann::json Write(const M& v) { return v; }
    template <class M> static void Read(const nlohmann::json& j, M& v) { j.get_to(v); }
};

// An enum as its number.
struct AsInt {
    template <class M> static nlohmann::json Write(const M& v) { return static_cast<int>(v); }
    template <class M> static void Read(const nlohmann::json& j, M& v) { v = static_cast<M>(j.get<int>()); }
};

// An optional as null when empty, else as its value in the inner codec.
template <class Inner = Plain> struct Nullable {
    template <class M> static nlohmann::json Write(const std::optional<M>& v) {
        return v ? Inner::Write(*v) : nlohmann::json(nullptr);
    }
    template <class M> static void Read(const nlohmann::json& j, std::optional<M>& v) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        M value{};
        Inner::Read(j, value);
        v = std::move(value);
    }
};

// A list of owned values (std::vector<std::unique_ptr<V>>) as the list of the values.
struct OwnedList {
    template <class V> static nlohmann::json Write(const std::vector<std::unique_ptr<V>>& list) {
        nlohmann::json out = nlohmann::json::array();
        for (auto& v : list) out.push_back(*v);
        return out;
    }
    template <class V> static void Read(const nlohmann::json& j, std::vector<std::unique_ptr<V>>& list) {
        list.clear();
        for (auto& e : j) {
            auto v = std::make_unique<V>();
            from_json(e, *v);
            list.push_back(std::move(v));
        }
    }
    // The values are not copied: a list with a default is read as an empty one.
    template <class V> static void Assign(std::vector<std::unique_ptr<V>>& to, const std::vector<std::unique_ptr<V>>&) {
        to.clear();
    }
};

template <class T, class M, class How> struct Field {
    using Owner = T;
    using Member = M;
    using Codec = How;
    const char* key;
    M T::*member;
    unsigned flags;
};

template <class How = Plain, class T, class M>
constexpr Field<T, M, How> F(const char* key, M T::*member, unsigned flags = None) {
    return {key, member, flags};
}

// Specialised for each saved type with `static constexpr auto all = std::tuple{F(...), ...}`.
template <class T> struct Fields;

// A saved value the reader can not take, with the keys down to it.
class ReadError : public std::runtime_error {
  public:
    ReadError(std::string at, std::string reason)
        : std::runtime_error(at.empty() ? reason : at + ": " + reason), path(std::move(at)), why(std::move(reason)) {}
    std::string path;
    std::string why;
};

// The reader's fault in a player's words: "a number where a text belongs", "date missing".
std::string InWords(const nlohmann::json::exception& e);

// Runs read; a fault of what it reads is told with key in front of the path down to it.
template <class Fn> void Under(std::string_view key, Fn&& read) {
    try {
        read();
    } catch (const ReadError& e) {
        throw ReadError(std::string(key) + (e.path.empty() ? "" : "." + e.path), e.why);
    } catch (const nlohmann::json::exception& e) {
        throw ReadError(std::string(key), InWords(e));
    }
}

namespace detail {

template <class How, class M> bool Same(const M& a, const M& b) {
    if constexpr (requires { How::Same(a, b); })
        return How::Same(a, b);
    else
        return a == b;
}

template <class How, class M> void Assign(M& to, const M& from) {
    if constexpr (requires { How::Assign(to, from); })
        How::Assign(to, from);
    else
        to = from;
}

// Reads one field, giving the codec the value read so far where it asks for it.
template <class How, class T, class M> void ReadField(const nlohmann::json& j, M& member, const T& owner) {
    if constexpr (requires { How::Read(j, member, owner); })
        How::Read(j, member, owner);
    else
        How::Read(j, member);
}

// The same under the field's key: a value of the wrong kind or a missing key is told in words, with
// the path of keys down to it ("players.name: a number where a text belongs").
template <class How, class T, class M>
void ReadKey(const nlohmann::json& j, std::string_view key, M& member, const T& owner) {
    Under(key, [&] { ReadField<How>(j, member, owner); });
}

// The value under the key; a value that is no record, or lacks it, is told as such.
const nlohmann::json& Need(const nlohmann::json& j, std::string_view key);

template <class Fn, class Tuple> void Each(const Tuple& fields, Fn&& fn) {
    std::apply([&](const auto&... f) { (fn(f), ...); }, fields);
}

// Calls fn with the field of that index; false for an index past the table.
template <class Fn, class Tuple> bool At(const Tuple& fields, size_t index, Fn&& fn) {
    return std::apply(
        [&](const auto&... f) {
            size_t i = 0;
            return ((i++ == index ? (fn(f), true) : false) || ...);
        },
        fields);
}

// The place of each key in the table, made once per table.
template <class T, class Table> const std::unordered_map<std::string_view, size_t>& Index(const Table& fields) {
    static const std::unordered_map<std::string_view, size_t> index = [&] {
        std::unordered_map<std::string_view, size_t> out;
        Each(fields, [&](const auto& f) { out.emplace(f.key, out.size()); });
        return out;
    }();
    return index;
}

}  // namespace detail

// The full form: every field under its key, read in the order of the table.
template <class T, class Table = decltype(Fields<T>::all)>
void Write(nlohmann::json& j, const T& v, const Table& fields = Fields<T>::all) {
    j = nlohmann::json::object();
    detail::Each(fields, [&](const auto& f) {
        using How = typename std::decay_t<decltype(f)>::Codec;
        j[f.key] = How::Write(v.*f.member);
    });
}

// The full form with the InParts lists empty, for a save that adds their elements one at a time.
template <class T, class Table = decltype(Fields<T>::all)>
void WriteHead(nlohmann::json& j, const T& v, const Table& fields = Fields<T>::all) {
    j = nlohmann::json::object();
    detail::Each(fields, [&](const auto& f) {
        using How = typename std::decay_t<decltype(f)>::Codec;
        j[f.key] = f.flags & InParts ? nlohmann::json::array() : How::Write(v.*f.member);
    });
}

template <class T, class Table = decltype(Fields<T>::all)>
void Read(const nlohmann::json& j, T& v, const Table& fields = Fields<T>::all) {
    detail::Each(fields, [&](const auto& f) {
        using How = typename std::decay_t<decltype(f)>::Codec;
        if (f.flags & Later) {
            if (auto it = j.find(f.key); it != j.end())
                detail::ReadKey<How>(*it, f.key, v.*f.member, v);
            else
                detail::Assign<How>(v.*f.member, T{}.*f.member);
            return;
        }
        detail::ReadKey<How>(detail::Need(j, f.key), f.key, v.*f.member, v);
    });
}

// The compact form against a base: the Always fields and those that differ from the base's.
template <class T, class Table = decltype(Fields<T>::all)>
void WriteAgainst(nlohmann::json& j, const T& v, const T& base, const Table& fields = Fields<T>::all) {
    j = nlohmann::json::object();
    detail::Each(fields, [&](const auto& f) {
        using How = typename std::decay_t<decltype(f)>::Codec;
        if (!(f.flags & Always) && detail::Same<How>(v.*f.member, base.*f.member)) return;
        j[f.key] = How::Write(v.*f.member);
    });
}

// Reads the compact form: the Needed fields first, in the order of the table; every other field is
// the base's unless the value holds it. One walk over what the value holds instead of a search per
// field: a large game holds thousands of such values.
template <class T, class Table = decltype(Fields<T>::all)>
void ReadAgainst(const nlohmann::json& j, T& v, const T& base, const Table& fields = Fields<T>::all) {
    detail::Each(fields, [&](const auto& f) {
        using How = typename std::decay_t<decltype(f)>::Codec;
        if (f.flags & Needed)
            detail::ReadKey<How>(detail::Need(j, f.key), f.key, v.*f.member, v);
        else
            detail::Assign<How>(v.*f.member, base.*f.member);
    });
    if (!j.is_object()) return;
    const auto& index = detail::Index<T>(fields);
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto at = index.find(it.key());
        if (at == index.end()) continue;
        detail::At(fields, at->second, [&](const auto& f) {
            using How = typename std::decay_t<decltype(f)>::Codec;
            if (!(f.flags & Needed)) detail::ReadKey<How>(it.value(), f.key, v.*f.member, v);
        });
    }
}

// The keys of the table, in its order (for tests and checks).
template <class T, class Table = decltype(Fields<T>::all)>
std::vector<std::string> Keys(const Table& fields = Fields<T>::all) {
    std::vector<std::string> keys;
    detail::Each(fields, [&](const auto& f) { keys.emplace_back(f.key); });
    return keys;
}

}  // namespace Tools::Saved
