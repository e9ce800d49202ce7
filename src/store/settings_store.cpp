#include "store/settings_store.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <QStringList>

#include "base/platform_error.h"
#include "base/product_names.h"
#include "options/option_text.h"
#include "store/store_backing.h"

namespace zelba {
namespace {

std::string ToUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

[[noreturn]] void ThrowStoreError(std::string_view pattern, std::string_view argument) {
    throw PlatformError(FormatMessage(pattern, argument));
}

// The registry reads a value's text up to its first zero character.
QString UpToFirstZero(const QString& text) {
    const auto zero = text.indexOf(QChar(u'\0'));
    return zero < 0 ? text : text.left(zero);
}

}  // namespace

SettingsStore::SettingsStore()
    : section_(std::make_unique<store_backing::Section>()), storedNames_(section_->Names()) {}

SettingsStore::~SettingsStore() {
    try {
        Close();
    } catch (const PlatformError&) {
        // A destructor cannot report; handlers that write call Close themselves.
    }
}

store_backing::Section& SettingsStore::SectionOf(std::string_view section) {
    if (QString::compare(QString::fromUtf8(section), QString::fromUtf8(kStoreSection),
                         Qt::CaseInsensitive) != 0) {
        throw std::invalid_argument("the store has the one section \"Zelba\"");
    }
    if (!section_) {
        throw std::logic_error("the settings store is used after Close");
    }
    return *section_;
}

// The name under which the backing holds a value, matched without regard to
// case (an exact match first), or an empty name when there is none.
QString SettingsStore::StoredNameOf(const QString& name) const {
    if (erased_) {
        return {};
    }
    if (const auto exact = storedNames_->find(name); exact != storedNames_->end()) {
        return exact->second;
    }
    const auto other = storedNames_->find(name.toLower());
    return other == storedNames_->end() ? QString() : other->second;
}

std::int32_t SettingsStore::ReadInteger(std::string_view section, std::string_view name,
                                        std::int32_t defaultValue) {
    store_backing::Section& backing = SectionOf(section);
    const QString wanted = QString::fromUtf8(name);
    std::optional<QString> text;
    const auto written = written_.find(wanted.toLower());
    if (written != written_.end()) {
        text = written->second.second;
    } else {
        const QString stored = StoredNameOf(wanted);
        if (stored.isEmpty()) {
            return defaultValue;
        }
        text = backing.TextOf(stored);
        if (!text) {
            ThrowStoreError("'%s' のデータ型が不正です", name);
        }
    }
    return ParseStoredInteger(ToUtf8(UpToFirstZero(*text))).value_or(defaultValue);
}

bool SettingsStore::ReadBool(std::string_view section, std::string_view name, bool defaultValue) {
    return ReadInteger(section, name, defaultValue ? 1 : 0) != 0;
}

QString SettingsStore::ReadString(std::string_view section, std::string_view name,
                                  const QString& defaultValue) {
    store_backing::Section& backing = SectionOf(section);
    const QString wanted = QString::fromUtf8(name);
    if (const auto written = written_.find(wanted.toLower()); written != written_.end()) {
        return UpToFirstZero(written->second.second);
    }
    const QString stored = StoredNameOf(wanted);
    if (stored.isEmpty()) {
        return defaultValue;
    }
    const std::optional<QString> text = backing.TextOf(stored);
    if (!text) {
        ThrowStoreError("'%s' のデータ型が不正です", name);
    }
    return UpToFirstZero(*text);
}

void SettingsStore::WriteString(std::string_view section, std::string_view name,
                                const QString& value) {
    WriteText(section, name, value);
}

void SettingsStore::WriteText(std::string_view section, std::string_view name,
                              const QString& text) {
    store_backing::Section& backing = SectionOf(section);
    if (writeOrder_.isEmpty()) {
        switch (backing.CheckWritable()) {
            case store_backing::WriteCheck::Ok:
                break;
            case store_backing::WriteCheck::SectionNotCreatable:
                ThrowStoreError("キー %s の作成に失敗しました", kStoreSection);
            case store_backing::WriteCheck::ValueNotSettable:
                ThrowStoreError("'%s' の設定に失敗しました", name);
        }
    }
    const QString wanted = QString::fromUtf8(name);
    const QString key = wanted.toLower();
    if (writeOrder_.isEmpty()) {
        firstWritten_ = wanted;
    }
    if (!written_.contains(key)) {
        writeOrder_.append(key);
    }
    // One value per name whatever its case: the last spelling written is the one stored.
    written_.insert_or_assign(key, std::pair(wanted, text));
}

void SettingsStore::WriteInteger(std::string_view section, std::string_view name,
                                 std::int32_t value) {
    WriteText(section, name, QString::number(value));
}

void SettingsStore::WriteBool(std::string_view section, std::string_view name, bool value) {
    WriteText(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool SettingsStore::KeyExists(std::string_view section) {
    store_backing::Section& backing = SectionOf(section);
    return (!erased_ && backing.Exists()) || !writeOrder_.isEmpty();
}

void SettingsStore::EraseSection(std::string_view section) {
    SectionOf(section).Remove();
    written_.clear();
    writeOrder_.clear();
    erased_ = true;
}

void SettingsStore::Close() {
    if (!section_) {
        return;
    }
    const auto section = std::move(section_);
    if (writeOrder_.isEmpty()) {
        return;
    }
    std::vector<store_backing::NamedText> values;
    values.reserve(std::size_t(writeOrder_.size()));
    for (const QString& key : std::as_const(writeOrder_)) {
        values.push_back(written_.at(key));
    }
    const QString firstWritten = std::exchange(firstWritten_, QString());
    writeOrder_.clear();
    written_.clear();
    if (!section->Commit(values)) {
        ThrowStoreError("'%s' の設定に失敗しました", ToUtf8(firstWritten));
    }
}

}  // namespace zelba
