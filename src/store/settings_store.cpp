#include "store/settings_store.h"

#include <stdexcept>
#include <string>
#include <utility>

#include <QSettings>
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
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            product::kOrganisation, product::kApplication)) {
    // Without this QSettings would also answer from the organisation-wide and
    // system-wide files, which are no part of the section.
    settings_->setFallbacksEnabled(false);
    store_backing::CreateKey(*settings_);
}

SettingsStore::~SettingsStore() {
    try {
        Close();
    } catch (const PlatformError&) {
        // A destructor cannot report; handlers that write call Close themselves.
    }
}

QSettings& SettingsStore::SettingsOf(std::string_view section) {
    if (QString::compare(QString::fromUtf8(section), QString::fromUtf8(kStoreSection),
                         Qt::CaseInsensitive) != 0) {
        throw std::invalid_argument("the store has the one section \"Zelba\"");
    }
    if (!settings_) {
        throw std::logic_error("the settings store is used after Close");
    }
    return *settings_;
}

// The name under which the backing holds a value, matched without regard to
// case (an exact match first), or an empty name when there is none.
QString SettingsStore::StoredNameOf(const QString& name) const {
    const QStringList names = settings_->childKeys();
    if (names.contains(name, Qt::CaseSensitive)) {
        return name;
    }
    for (const QString& stored : names) {
        if (QString::compare(stored, name, Qt::CaseInsensitive) == 0) {
            return stored;
        }
    }
    return {};
}

std::int32_t SettingsStore::ReadInteger(std::string_view section, std::string_view name,
                                        std::int32_t defaultValue) {
    QSettings& settings = SettingsOf(section);
    const QString stored = StoredNameOf(QString::fromUtf8(name));
    if (stored.isEmpty()) {
        return defaultValue;
    }
    const auto text = store_backing::TextOf(settings, stored);
    if (!text) {
        ThrowStoreError("'%s' のデータ型が不正です", name);
    }
    return ParseStoredInteger(ToUtf8(UpToFirstZero(*text))).value_or(defaultValue);
}

bool SettingsStore::ReadBool(std::string_view section, std::string_view name, bool defaultValue) {
    return ReadInteger(section, name, defaultValue ? 1 : 0) != 0;
}

QString SettingsStore::ReadString(std::string_view section, std::string_view name,
                                  const QString& defaultValue) {
    QSettings& settings = SettingsOf(section);
    const QString stored = StoredNameOf(QString::fromUtf8(name));
    if (stored.isEmpty()) {
        return defaultValue;
    }
    const auto text = store_backing::TextOf(settings, stored);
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
    QSettings& settings = SettingsOf(section);
    if (firstWritten_.isEmpty()) {
        switch (store_backing::CheckWritable(settings)) {
            case store_backing::WriteCheck::Ok:
                break;
            case store_backing::WriteCheck::SectionNotCreatable:
                ThrowStoreError("キー %s の作成に失敗しました", kStoreSection);
            case store_backing::WriteCheck::ValueNotSettable:
                ThrowStoreError("'%s' の設定に失敗しました", name);
        }
    }
    const QString wanted = QString::fromUtf8(name);
    // One value per name whatever its case: every spelling of it goes first.
    for (QString stored = StoredNameOf(wanted); !stored.isEmpty(); stored = StoredNameOf(wanted)) {
        settings.remove(stored);
    }
    settings.setValue(wanted, text);
    if (firstWritten_.isEmpty()) {
        firstWritten_ = wanted;
    }
}

void SettingsStore::WriteInteger(std::string_view section, std::string_view name,
                                 std::int32_t value) {
    WriteText(section, name, QString::number(value));
}

void SettingsStore::WriteBool(std::string_view section, std::string_view name, bool value) {
    WriteText(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool SettingsStore::KeyExists(std::string_view section) {
    QSettings& settings = SettingsOf(section);
    return store_backing::SectionExists(settings) || !settings.allKeys().isEmpty();
}

void SettingsStore::EraseSection(std::string_view section) {
    store_backing::RemoveSection(SettingsOf(section));
    firstWritten_.clear();
}

void SettingsStore::Close() {
    if (!settings_) {
        return;
    }
    const auto settings = std::move(settings_);
    const QString firstWritten = std::exchange(firstWritten_, QString());
    if (!firstWritten.isEmpty() && !store_backing::Commit(*settings)) {
        ThrowStoreError("'%s' の設定に失敗しました", ToUtf8(firstWritten));
    }
}

}  // namespace zelba
