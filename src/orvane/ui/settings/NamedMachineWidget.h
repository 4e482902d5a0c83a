// The machine name screen: the name on a field, the on-screen keyboard to
// type a new one, and "Save", which stores and announces it.
#pragma once
#include "BaseWidget.h"

class ImageItem;
class KeyboardItem;

class NamedMachineWidget : public BaseWidget {
    Q_OBJECT
public:
    explicit NamedMachineWidget(QGraphicsItem* parent = nullptr);
    ~NamedMachineWidget() override;

    // The longest name, in UTF-8 bytes, that every carrier of the name
    // takes whole: the discovery answer's name field is 128 bytes with its
    // terminating zero.
    static constexpr int MAX_NAME_BYTES = 127;
    // The name as it will be stored: line ends and other control characters
    // dropped, cut to MAX_NAME_BYTES without splitting a character.
    static QString acceptableName(const QString& text);

    QString editedName() const { return m_name; }
    ImageItem* nameField() const { return m_nameField; }
    ImageItem* saveButton() const { return m_save; }
    KeyboardItem* keyboard() const { return m_keyboard; }

public slots:
    void slot_buttonClicked();
    void slot_okClicked(QString text);
    void slot_enterClicked();

private:
    QString m_name;
    ImageItem* m_nameField;
    ImageItem* m_save;
    KeyboardItem* m_keyboard;
};
