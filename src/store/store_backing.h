#pragma once

// What differs between the backings of the store: a file of named values where
// QSettings keeps one (Linux and other Unix systems), the registry on Windows.
// One source file per backing implements this class.

#include <memory>
#include <optional>
#include <span>
#include <utility>

#include <QString>
#include <QStringList>

namespace zelba::store_backing {

enum class WriteCheck { Ok, SectionNotCreatable, ValueNotSettable };

// A value to store: its name and its text.
using NamedText = std::pair<QString, QString>;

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

    // The names of the values as the backing holds them.
    QStringList Names() const;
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
