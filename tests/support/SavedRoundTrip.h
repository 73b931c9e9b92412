#pragma once
// The round trip every saved type passes. A sample whose every field differs from a default value's
// writes what reads back as itself; for a type with a table of saved fields, every key of the table
// is written, each key is read into its own field, a missing key is refused unless the field came
// later, the head form leaves out only the lists written in parts, and the compact form against a
// base keeps what differs and reads back the same.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <concepts>
#include <string>

#include "library/SavedFields.h"

namespace qmtest {

// The saved form of the sample reads back into a value that writes the same form, and differs from a
// default value's (so the sample exercises what the type saves).
template <class T> void ExpectJsonRoundTrip(const T& sample) {
    nlohmann::json j = sample;
    T back{};
    from_json(j, back);
    EXPECT_EQ(nlohmann::json(back), j);
    // Where the type compares, also what the table leaves out is seen.
    if constexpr (std::equality_comparable<T>) {
        EXPECT_TRUE(back == sample) << j.dump();
    }
    EXPECT_NE(j, nlohmann::json(T{}));
}

// Compact: also the form against a base (for a type whose fields compare). Apart: each field reads
// apart from the others (not so for a grid, whose cells are read for its width and height).
template <class T, bool Compact = true, bool Apart = true> void ExpectFieldsRoundTrip(const T& sample) {
    namespace S = Tools::Saved;
    ExpectJsonRoundTrip(sample);
    nlohmann::json full, plain;
    S::Write(full, sample);
    S::Write(plain, T{});
    const auto keys = S::Keys<T>();
    EXPECT_EQ(full.size(), keys.size());
    auto read = [](const nlohmann::json& j) {
        T v{};
        S::Read(j, v);
        nlohmann::json out;
        S::Write(out, v);
        return out;
    };
    EXPECT_EQ(read(full), full);
    unsigned flags[64] = {};
    size_t n = 0;
    S::detail::Each(S::Fields<T>::all, [&](const auto& f) { flags[n++] = f.flags; });
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string& key = keys[i];
        SCOPED_TRACE(key);
        ASSERT_TRUE(full.contains(key));
        EXPECT_NE(full[key], plain[key]) << "the sample leaves " << key << " at the default";
        // The default's value under this key alone comes back there, the sample's everywhere else.
        nlohmann::json mixed = full;
        mixed[key] = plain[key];
        if constexpr (Apart) {
            EXPECT_EQ(read(mixed), mixed);
        }
        nlohmann::json missing = full;
        missing.erase(key);
        if (!(flags[i] & S::Later)) {
            EXPECT_ANY_THROW(read(missing));
        } else if constexpr (Apart) {
            EXPECT_EQ(read(missing), mixed);
        }
    }

    // The head form leaves the lists written in parts empty and is the full form otherwise.
    nlohmann::json head;
    S::WriteHead(head, sample);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(head.at(keys[i]), flags[i] & S::InParts ? nlohmann::json::array() : full[keys[i]]) << keys[i];

    if constexpr (Compact) {
        // Against a default value, the compact form holds what differs and what is always written.
        nlohmann::json compact;
        S::WriteAgainst(compact, sample, T{});
        T back{};
        S::ReadAgainst(compact, back, T{});
        nlohmann::json again;
        S::Write(again, back);
        EXPECT_EQ(again, full);
        nlohmann::json bare;
        S::WriteAgainst(bare, T{}, T{});
        for (size_t i = 0; i < keys.size(); ++i)
            EXPECT_EQ(bare.contains(keys[i]), (flags[i] & S::Always) != 0) << keys[i];
    }
}

}  // namespace qmtest
