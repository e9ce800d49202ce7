// The store in the Windows registry: the key HKEY_CURRENT_USER\Software\Quorvik
// with the section as its subkey Zelba. QSettings writes the values; the type of
// a value is asked of the registry itself, since QSettings reads binary values
// as text. The registry commits each value whole, so no file can be torn here.

#include <string>
#include <vector>

#include <windows.h>

#include <QHash>
#include <QSettings>

#include "base/product_names.h"
#include "store/store_backing.h"

namespace zelba::store_backing {
namespace {

const std::wstring kKeyPath =
    (QStringLiteral("Software\\") + QString::fromUtf8(product::kOrganisation)).toStdWString();
const std::wstring kSectionPath =
    kKeyPath + L"\\" + QString::fromUtf8(product::kApplication).toStdWString();

}  // namespace

struct Section::State {
    QSettings settings{QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromUtf8(product::kOrganisation),
                       QString::fromUtf8(product::kApplication)};
};

Section::Section() : state_(std::make_unique<State>()) {
    // Without this QSettings would also answer from the machine-wide key.
    state_->settings.setFallbacksEnabled(false);
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kKeyPath.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE,
                        nullptr, &key, nullptr) == ERROR_SUCCESS) {
        RegCloseKey(key);
    }
}

Section::~Section() = default;

std::shared_ptr<const StoredNames> Section::Names() const {
    return std::make_shared<const StoredNames>(IndexNames(state_->settings.childKeys()));
}

WriteCheck Section::CheckWritable() const {
    return state_->settings.isWritable() ? WriteCheck::Ok : WriteCheck::SectionNotCreatable;
}

bool Section::Commit(std::span<const NamedText> values) {
    QSettings& settings = state_->settings;
    QHash<QString, QStringList> spellings;  // lower-case name → every stored spelling
    for (const QString& name : settings.childKeys()) {
        spellings[name.toLower()].append(name);
    }
    for (const auto& [name, text] : values) {
        for (const QString& stored : spellings.value(name.toLower())) {
            settings.remove(stored);
        }
        settings.setValue(name, text);
    }
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool Section::Exists() const {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kSectionPath.c_str(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

void Section::Remove() {
    state_->settings.sync();
    RegDeleteTreeW(HKEY_CURRENT_USER, kSectionPath.c_str());
}

std::optional<QString> Section::TextOf(const QString& storedName) const {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kSectionPath.c_str(), 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS) {
        return QString();
    }
    const std::wstring name = storedName.toStdWString();
    DWORD type = 0;
    DWORD bytes = 0;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) {
        RegCloseKey(key);
        return QString();
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) {
        RegCloseKey(key);
        return std::nullopt;  // a number, binary data, a list of strings
    }
    std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
    const LSTATUS status = RegQueryValueExW(key, name.c_str(), nullptr, nullptr,
                                            reinterpret_cast<BYTE*>(text.data()), &bytes);
    RegCloseKey(key);
    // Nothing is expanded; the text ends at its first zero character.
    return status == ERROR_SUCCESS ? QString::fromWCharArray(text.data()) : QString();
}

}  // namespace zelba::store_backing
