// Machine name screen: the field, the keyboard and "Save".
#include "NamedMachineWidget.h"

#include "Config.h"
#include "ImageItem.h"
#include "KeyboardItem.h"
#include "Printer.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

// The LAN server renames the machine from its own thread.
QString storedName()
{
    // The name is read through Config's accessor each time, never cached.
    return qmsdk::Singleton<Config>::instance()->value(&Config::Name);
}

} // namespace

// The edited name starts as the stored one, so Save without typing stores it unchanged.
NamedMachineWidget::NamedMachineWidget(QGraphicsItem* parent)
    : BaseWidget(WIDGET_NAMED_MACHINE, tr("Machine Name"), parent), m_name(storedName())
{
    // " " names no picture: the field does not change when pressed.
    m_nameField = new ImageItem(QStringLiteral(":/bg/listbg_press"), QStringLiteral(" "), QString(), this);
    m_nameField->setPos(280, 120);
    m_nameField->setFont(18, false);
    m_nameField->setAlignment(0x84);
    m_nameField->setText(m_name);

    m_save = new ImageItem(QStringLiteral(":/icon/btn3"), QStringLiteral(":/icon/btn3_press"), QString(), this);
    m_save->setPos(430, 250);
    m_save->setFont(18, false);
    m_save->setText(tr("Save"));

    m_keyboard = new KeyboardItem(this);
    m_keyboard->setPos(0, 0);
    m_keyboard->setVisible(false);
    // The name is typed in clear text.
    m_keyboard->setPasswordHidden(false);

    connect(m_nameField, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    connect(m_save, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    connect(m_keyboard, SIGNAL(sig_okClicked(QString)), this, SLOT(slot_okClicked(QString)));
    connect(m_keyboard, SIGNAL(sig_enterClicked()), this, SLOT(slot_enterClicked()));
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Construct NamedMachineWidget");
}

NamedMachineWidget::~NamedMachineWidget()
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Deconstruct NamedMachineWidget");
}

// Control characters (C0, DEL, C1) are dropped. Each remaining character costs its UTF-8 size, and
// the loop stops at the first one that would pass 127 bytes. For example, with 126 bytes taken, a
// 3-byte character ends the name at 126, and the characters after it are dropped too.
QString NamedMachineWidget::acceptableName(const QString& text)
{
    QString name;
    int bytes = 0;
    // Characters are taken as UCS-4, so a character outside the BMP counts once, as 4 UTF-8 bytes.
    const QVector<uint> chars = text.toUcs4();
    for (uint c : chars) {
        if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0))
            continue;
        const QString one = QString::fromUcs4(&c, 1);
        const int size = one.toUtf8().size();
        if (bytes + size > MAX_NAME_BYTES)
            break;
        bytes += size;
        name += one;
    }
    return name;
}

void NamedMachineWidget::slot_buttonClicked()
{
    QObject* from = sender();
    // Opening the keyboard discards the shown, unsaved edit in favour of the stored name.
    if (from == m_nameField) {
        // The keyboard starts from the stored name, not from an unsaved edit.
        m_keyboard->setText(storedName());
        m_keyboard->setVisible(true);
    } else if (from == m_save) {
        // Save stores the name, passes it to Printer, then leaves the screen.
        qmsdk::Singleton<Config>::instance()->store(&Config::Name, m_name, &Config::saveGeneral);
        qmsdk::Singleton<Printer>::instance()->changeName(m_name);
        goBack();
    }
}

void NamedMachineWidget::slot_okClicked(QString text)
{
    const QString name = acceptableName(text);
    // A name that filters down to nothing keeps the previous edit. The keyboard closes either way.
    if (!name.isEmpty()) {
        m_name = name;
        m_nameField->setText(m_name);
    }
    m_keyboard->setVisible(false);
}

void NamedMachineWidget::slot_enterClicked()
{
    // Enter closes the keyboard without taking its text.
    m_keyboard->setVisible(false);
}
