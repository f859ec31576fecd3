#pragma once

#include <QObject>

namespace ui {

// The interface language of the framework forms: 1 Portuguese, 2 Spanish,
// 3 English. Forms follow languageChanged to translate themselves again.
class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int Portuguese = 1, Spanish = 2, English = 3;

    explicit LanguageDispatcher(QObject* parent = nullptr) : QObject(parent) {}
    ~LanguageDispatcher() override;
    int activeLanguage() const { return active_; }
    // A language outside 1 to 3 falls back to Portuguese.
    void setActiveLanguage(int language);

signals:
    void languageChanged(int language);

private:
    int active_ = Portuguese;
};

} // namespace ui
