// The screen the factory opens for a screen type whose own screen is not in
// this build: a plain screen of that type with its title bar, keeping the
// data it was opened with (a file, a directory) so that it can be seen.
#pragma once
#include <QString>

#include "BaseWidget.h"

class PlaceholderWidget : public BaseWidget {
    Q_OBJECT
public:
    PlaceholderWidget(WidgetType type, const QString& data, QGraphicsItem* parent);

    QString data() const { return m_data; }
    // The title shown for a type (English key, translated).
    static QString titleFor(WidgetType type);

private:
    QString m_data;
};
