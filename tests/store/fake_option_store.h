#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include <QString>

#include "base/platform_error.h"
#include "store/option_store.h"

namespace zelba::testing_support {

// An in-memory store that keeps its values as text, records every write in order, and
// can be told to fail the read of a value as one of a wrong type would.
struct FakeStoreData {
    std::map<QString, QString> values;  // value name (lower case) → text
    std::vector<QString> writes;        // value names in the order written
    std::set<QString> wrongType;        // value names whose read fails
    int opens = 0;
    int closes = 0;
    bool erased = false;

    QString text(const QString& name) const {
        const auto it = values.find(name.toLower());
        return it == values.end() ? QString() : it->second;
    }
};

class FakeOptionStore : public OptionStore {
  public:
    explicit FakeOptionStore(FakeStoreData& data) : data_(data) { ++data_.opens; }

    std::int32_t ReadInteger(const QString& name, std::int32_t defaultValue) override {
        if (data_.wrongType.count(name.toLower()) != 0) {
            throw PlatformError(FormatMessage("'%s' のデータ型が不正です", name.toStdString()));
        }
        const auto it = data_.values.find(name.toLower());
        if (it == data_.values.end()) {
            return defaultValue;
        }
        bool ok = false;
        const int value = it->second.toInt(&ok);
        return ok ? value : defaultValue;
    }
    bool ReadBool(const QString& name, bool defaultValue) override {
        return ReadInteger(name, defaultValue ? 1 : 0) != 0;
    }
    void WriteInteger(const QString& name, std::int32_t value) override {
        data_.values[name.toLower()] = QString::number(value);
        data_.writes.push_back(name);
    }
    void WriteBool(const QString& name, bool value) override { WriteInteger(name, value ? 1 : 0); }
    QString ReadString(const QString& name, const QString& defaultValue) override {
        if (data_.wrongType.count(name.toLower()) != 0) {
            throw PlatformError(FormatMessage("'%s' のデータ型が不正です", name.toStdString()));
        }
        const auto it = data_.values.find(name.toLower());
        return it == data_.values.end() ? defaultValue : it->second;
    }
    void WriteString(const QString& name, const QString& value) override {
        data_.values[name.toLower()] = value;
        data_.writes.push_back(name);
    }
    void Close() override { ++data_.closes; }
    bool KeyExists(const QString&) override { return !data_.values.empty(); }
    void EraseSection(const QString&) override {
        data_.values.clear();
        data_.erased = true;
    }

    static std::function<std::unique_ptr<OptionStore>()> Opener(FakeStoreData& data) {
        return [&data] { return std::make_unique<FakeOptionStore>(data); };
    }

  private:
    FakeStoreData& data_;
};

}  // namespace zelba::testing_support
