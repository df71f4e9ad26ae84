// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
#include <QPushButton>

// A push button with a bitmap glyph, as the calculator's buttons are drawn:
// the glyph's bottom-left pixel colour is transparent, and a strip of two
// images holds the normal and the disabled look. Its keys differ from Qt's
// QPushButton where the calculator expects so: Enter clicks it when it has
// the focus, and its accelerator clicks it at once without taking the focus.
class BitBtn : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QPixmap glyph READ glyph WRITE setGlyph)
    Q_PROPERTY(int numGlyphs READ numGlyphs WRITE setNumGlyphs)
    Q_PROPERTY(Kind kind READ kind WRITE setKind)

public:
    enum Kind { Custom, Help };
    Q_ENUM(Kind)

    explicit BitBtn(QWidget *parent = nullptr);

    QPixmap glyph() const { return glyph_; }
    void setGlyph(const QPixmap &glyph);
    int numGlyphs() const { return numGlyphs_; }
    void setNumGlyphs(int count);
    Kind kind() const { return kind_; }
    void setKind(Kind kind) { kind_ = kind; }

    // The letter after "&" in the caption, upper case; none when there is none.
    QChar accelerator() const;

    // What the accelerator does: the click, with the focus left where it is.
    void accelerate();

signals:
    // The button's command: every click, but for a stock help button, whose
    // click asks for the help context of the button's parent chain instead.
    void activated();
    void helpRequested(int context);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updateIcon();

    QPixmap glyph_;
    int numGlyphs_ = 1;
    Kind kind_ = Custom;
};

// The help context of a control: its own, or that of the nearest parent that
// has one; 0 where none has.
int helpContextOf(const QWidget *widget);
