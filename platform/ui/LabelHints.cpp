#include "LabelHints.h"

#include <QAction>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QMargins>
#include <QMovie>
#include <QPicture>
#include <QPixmap>
#include <QString>
#include <QStyle>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

#include <mutex>
#include <tuple>
#include <unordered_map>

namespace ui {

namespace {

struct Key {
    QString text;
    QFont font;
    int alignment, indent, margin, frameWidth, frameStyle, direction;
    QMargins contents;
    QSize minimum;
    const void* style;

    auto fields() const {
        return std::tie(text, font, alignment, indent, margin, frameWidth, frameStyle, direction, contents,
                        minimum, style);
    }
    bool operator==(const Key& o) const { return fields() == o.fields(); }
};

struct KeyHash {
    std::size_t operator()(const Key& k) const {
        return qHashMulti(0, k.text, k.font, k.alignment, k.indent, k.margin, k.frameWidth, k.minimum.width(),
                          k.minimum.height());
    }
};

// Only what Qt measures the same way every time: plain text on one line, no
// picture, no mnemonic (whose underline the style decides), no wrapping. An
// empty label's hints follow what it showed before; it costs nothing to
// measure anyway.
bool measuresAlike(const QLabel& label) {
    const QString text = label.text();
    if (text.isEmpty() || label.wordWrap() || text.contains(u'&') || text.contains(u'\n') ||
        !label.pixmap().isNull() || label.movie() || !label.picture().isNull())
        return false;
    return label.textFormat() == Qt::PlainText ||
           (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(text));
}

struct ButtonKey {
    QString text;
    QFont font;
    qreal dpi; // fonts compare equal across screens
    int buttonStyle;
    bool autoRaise;
    QSize iconSize;
    const void* style;
    const QMetaObject* styleClass; // a style made anew where one was deleted

    auto fields() const {
        return std::tie(text, font, dpi, buttonStyle, autoRaise, iconSize, style, styleClass);
    }
    bool operator==(const ButtonKey& o) const { return fields() == o.fields(); }
};

struct ButtonKeyHash {
    std::size_t operator()(const ButtonKey& k) const {
        return qHashMulti(0, k.text, k.font, k.buttonStyle, k.autoRaise);
    }
};

} // namespace

std::pair<QSize, QSize> labelHints(const QLabel& label) {
    const auto measure = [&label] {
        return std::pair{label.QLabel::sizeHint(), label.QLabel::minimumSizeHint()};
    };
    // The font and margins Qt measures with: after the style's polish.
    label.ensurePolished();
    if (!measuresAlike(label))
        return measure();
    Key key{label.text(),
            label.font(),
            static_cast<int>(label.alignment()),
            label.indent(),
            label.margin(),
            label.frameWidth(),
            label.frameStyle(),
            static_cast<int>(label.layoutDirection()),
            label.contentsMargins(),
            label.minimumSize(),
            label.style()};
    constexpr std::size_t Kept = 4096;
    static std::mutex guard;
    static std::unordered_map<Key, std::pair<QSize, QSize>, KeyHash> measured;
    {
        const std::lock_guard lock(guard);
        if (const auto m = measured.find(key); m != measured.end())
            return m->second;
    }
    const std::pair<QSize, QSize> hints = measure();
    const std::lock_guard lock(guard);
    if (measured.size() >= Kept)
        measured.clear();
    measured.emplace(std::move(key), hints);
    return hints;
}

QSize toolButtonHint(const QToolButton& button, bool first) {
    // Qt keeps a button's size from its first measure on, also after some
    // changes of its look: only a first measure goes by the look.
    if (!first)
        return button.QToolButton::sizeHint();
    // The font and style Qt measures with: after the style's polish.
    button.ensurePolished();
    // An arrow, a menu, an action or a tool bar change what is measured; a
    // style sheet can size each button its own way.
    const QStyle* style = button.style();
    if (!button.icon().isNull() || button.text().isEmpty() || button.menu() || button.defaultAction() ||
        button.arrowType() != Qt::NoArrow || button.popupMode() != QToolButton::DelayedPopup ||
        qobject_cast<const QToolBar*>(button.parentWidget()) || style->inherits("QStyleSheetStyle"))
        return button.QToolButton::sizeHint();
    ButtonKey key{button.text(),
                  button.font(),
                  button.fontMetrics().fontDpi(),
                  static_cast<int>(button.toolButtonStyle()),
                  button.autoRaise(),
                  button.iconSize(),
                  style,
                  style->metaObject()};
    constexpr std::size_t Kept = 1024;
    static std::mutex guard;
    static std::unordered_map<ButtonKey, QSize, ButtonKeyHash> measured;
    {
        const std::lock_guard lock(guard);
        if (const auto m = measured.find(key); m != measured.end())
            return m->second;
    }
    const QSize hint = button.QToolButton::sizeHint();
    const std::lock_guard lock(guard);
    if (measured.size() >= Kept)
        measured.clear();
    measured.emplace(std::move(key), hint);
    return hint;
}

} // namespace ui
