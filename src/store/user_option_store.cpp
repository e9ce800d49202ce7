#include "store/user_option_store.h"

#include "store/settings_store.h"

namespace zelba {

namespace {

class UserOptionStore final : public OptionStore {
  public:
    std::int32_t ReadInteger(const QString& name, std::int32_t defaultValue) override {
        return store_.ReadInteger(kStoreSection, name.toStdString(), defaultValue);
    }
    bool ReadBool(const QString& name, bool defaultValue) override {
        return store_.ReadBool(kStoreSection, name.toStdString(), defaultValue);
    }
    void WriteInteger(const QString& name, std::int32_t value) override {
        store_.WriteInteger(kStoreSection, name.toStdString(), value);
    }
    void WriteBool(const QString& name, bool value) override {
        store_.WriteBool(kStoreSection, name.toStdString(), value);
    }
    QString ReadString(const QString& name, const QString& defaultValue) override {
        return store_.ReadString(kStoreSection, name.toStdString(), defaultValue);
    }
    void WriteString(const QString& name, const QString& value) override {
        store_.WriteString(kStoreSection, name.toStdString(), value);
    }
    void Close() override { store_.Close(); }
    bool KeyExists(const QString& section) override {
        return store_.KeyExists(section.toStdString());
    }
    void EraseSection(const QString& section) override {
        store_.EraseSection(section.toStdString());
    }

  private:
    SettingsStore store_;
};

}  // namespace

std::unique_ptr<OptionStore> OpenUserStore() {
    return std::make_unique<UserOptionStore>();
}

}  // namespace zelba
