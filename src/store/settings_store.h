#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include <unordered_map>
#include <utility>

#include <QHashFunctions>
#include <QList>
#include <QString>

#include "base/product_names.h"
#include "store/store_backing.h"

namespace zelba {

// The one section of the store: every value of the program lives in it.
inline constexpr std::string_view kStoreSection = product::kApplication;

// The per-user store of named text values below the key "Software\Quorvik",
// opened for the run of one handler and closed at its end:
//
//     SettingsStore store;
//     store.WriteInteger(kStoreSection, "Mode", mode);
//     store.Close();
//
// Linux keeps the section in $XDG_CONFIG_HOME/Quorvik/Zelba.conf, Windows in
// HKEY_CURRENT_USER\Software\Quorvik\Zelba. Value names compare without regard
// to case; values are stored as text. Writes of one opening reach the backing
// together at Close, as one whole file (written aside and renamed into place),
// merged with whatever another running copy stored meanwhile.
//
// The section argument must be kStoreSection; any other is a programming error
// (std::invalid_argument).
class SettingsStore {
  public:
    // Opens the store, creating the key "Software\Quorvik" when it is missing.
    // Opening reports no error.
    SettingsStore();
    // Closes the store if Close was not called; a failed write is not reported
    // here, so a handler that writes calls Close itself.
    ~SettingsStore();

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The value as a whole number, or the default when the section or the value
    // is missing or its text has no whole-number form. Throws PlatformError
    // "'%s' のデータ型が不正です" for a value that is not held as text.
    std::int32_t ReadInteger(std::string_view section, std::string_view name,
                             std::int32_t defaultValue);
    // ReadInteger with 1 or 0 as default; any integer but 0 is true.
    bool ReadBool(std::string_view section, std::string_view name, bool defaultValue);

    // Stores the decimal text of the integer, replacing any value of that name
    // whatever its case or type. Throws PlatformError "キー %s の作成に失敗しました"
    // when the section cannot be created, "'%s' の設定に失敗しました" when the
    // value cannot be set.
    void WriteInteger(std::string_view section, std::string_view name, std::int32_t value);
    // As WriteInteger, storing "1" or "0".
    void WriteBool(std::string_view section, std::string_view name, bool value);

    // A text value as stored, up to its first zero character, or the default when the
    // section or the value is missing; the same type error as ReadInteger.
    QString ReadString(std::string_view section, std::string_view name,
                       const QString& defaultValue);
    // Stores the text as it is, with the same errors as WriteInteger.
    void WriteString(std::string_view section, std::string_view name, const QString& value);

    bool KeyExists(std::string_view section);
    // Removes the section with all its values and subsections; the key
    // "Software\Quorvik" stays.
    void EraseSection(std::string_view section);

    // Writes what this opening stored and releases the store. Throws
    // PlatformError "'%s' の設定に失敗しました" (the first value written since the
    // opening) when the values could not be stored. Calling it again does nothing.
    void Close();

  private:
    using TextHash = store_backing::TextHash;
    store_backing::Section& SectionOf(std::string_view section);
    QString StoredNameOf(const QString& name) const;
    void WriteText(std::string_view section, std::string_view name, const QString& text);

    std::unique_ptr<store_backing::Section> section_;
    // The stored names, looked up without regard to case; built once per version of the
    // store, so that reading stays linear in its size however often it is opened.
    std::shared_ptr<const store_backing::StoredNames> storedNames_;
    // What this opening wrote, in order: lower-case name → name and text.
    std::unordered_map<QString, std::pair<QString, QString>, TextHash> written_;
    QList<QString> writeOrder_;  // lower-case names, first write first
    QString firstWritten_;       // the name the failure of the close reports
    bool erased_ = false;
};

}  // namespace zelba
