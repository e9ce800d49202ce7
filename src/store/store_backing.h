#pragma once

// What differs between the backings of the store: a file of named values where
// QSettings keeps one (Linux and other Unix systems), the registry on Windows.
// One source file per backing implements this class.

#include <memory>
#include <optional>
#include <span>
#include <utility>

#include <unordered_map>

#include <QHashFunctions>
#include <QString>
#include <QStringList>

namespace zelba::store_backing {

enum class WriteCheck { Ok, SectionNotCreatable, ValueNotSettable };

// A value to store: its name and its text.
using NamedText = std::pair<QString, QString>;

// The stored names, to look a name up without regard to case: each name as stored maps
// to itself, and its lower-case form to the first spelling stored.
struct TextHash {
    std::size_t operator()(const QString& text) const noexcept { return qHash(text); }
};
using StoredNames = std::unordered_map<QString, QString, TextHash>;

inline StoredNames IndexNames(const QStringList& names) {
    StoredNames index;
    index.reserve(std::size_t(names.size()) * 2);
    for (const QString& name : names) {
        // An exact spelling is found first; of several other spellings, the first stored.
        index.insert_or_assign(name, name);
        index.try_emplace(name.toLower(), name);
    }
    return index;
}

// The section as one opening of the store sees it.
class Section {
  public:
    // Opens the section, creating the key "Software\Quorvik" (the folder of the section's
    // file) when it is missing. Silent on failure: the first write reports it. Never
    // blocks: a section file that is no regular file reads as holding no values.
    Section();
    ~Section();
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    // The names of the values as the backing holds them, indexed; shared by the openings
    // that see the same version of the backing.
    std::shared_ptr<const StoredNames> Names() const;
    // The text of a value found under the stored name, or nothing when the backing
    // holds it as anything but text.
    std::optional<QString> TextOf(const QString& storedName) const;

    // Whether values can be stored in the section at all, asked before the first write.
    WriteCheck CheckWritable() const;
    // Stores the values, each replacing every spelling of its name, merged with whatever
    // another program stored meanwhile; false when they did not reach the backing, which
    // then holds what it held before.
    bool Commit(std::span<const NamedText> values);

    bool Exists() const;
    // Removes the section with every value in it.
    void Remove();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace zelba::store_backing
