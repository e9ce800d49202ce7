#pragma once

#include <cstdint>
#include <memory>

#include <QString>

class QWidget;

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
    // Stores what was written since the opening; a failure raises the write error. A
    // store released without Close stores its writes too, but reports nothing.
    virtual void Close() {}
    // Whether the section exists; removing it with every value in it.
    virtual bool KeyExists(const QString& section) = 0;
    virtual void EraseSection(const QString& section) = 0;
};

// The one section of the store that holds every value of the program.
inline const QString kSettingsSection = QStringLiteral("Zelba");

// What the settings dialog needs of the main window.
class DialogHost {
  public:
    virtual ~DialogHost() = default;

    // The main window; its option controls are found by their object names, and a change
    // made to them runs the main window's own handlers.
    virtual QWidget* MainWindow() = 0;
    virtual StartupFlags& Flags() = 0;
    // Index of the main window's page on view.
    virtual int CurrentPage() const = 0;
    // Shows a page without raising the page events and sets Mode to it.
    virtual void ShowPage(int index) = 0;
    // Whether CodeDigits or BarPattern holds anything.
    virtual bool HasCode() const = 0;
    // Empties CodeDigits, BarPattern, the ten code edits and the preview picture.
    virtual void DiscardCode() = 0;
    // Opens the store for one handler.
    virtual std::unique_ptr<OptionStore> OpenStore() = 0;
};

}  // namespace zelba
