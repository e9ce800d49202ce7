#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "base/product_names.h"

namespace zelba {

// The start-up flags of the main window.
struct StartupFlags {
    bool PosWrite = false;
    bool RegWrite = false;
    bool LastWrite = false;
};

// The store as the windows use it: opened for one handler, closed when released.
class OptionStore {
  public:
    virtual ~OptionStore() = default;
    virtual std::int32_t ReadInteger(const QString& name, std::int32_t defaultValue) = 0;
    virtual bool ReadBool(const QString& name, bool defaultValue) = 0;
    virtual void WriteInteger(const QString& name, std::int32_t value) = 0;
    virtual void WriteBool(const QString& name, bool value) = 0;
    // A text value (a folder, say): read up to its first zero character, the default when
    // it is missing; a value not held as text raises "'%s' のデータ型が不正です". A store
    // that keeps no text values gives the default and drops the write.
    virtual QString ReadString(const QString& name, const QString& defaultValue) {
        (void)name;
        return defaultValue;
    }
    virtual void WriteString(const QString& name, const QString& value) {
        (void)name;
        (void)value;
    }
    // Stores what was written since the opening; a failure raises the write error. A
    // store released without Close stores its writes too, but reports nothing.
    virtual void Close() {}
    // Whether the section exists; removing it with every value in it.
    virtual bool KeyExists(const QString& section) = 0;
    virtual void EraseSection(const QString& section) = 0;
};

// The one section of the store that holds every value of the program.
inline const QString kSettingsSection = QString::fromUtf8(product::kApplication);

}  // namespace zelba
