#pragma once
// The tabbed dialog: pages numbered from 0, each with its caption, shown or
// hidden and enabled or not. Click is raised only when another page comes to
// the front: selecting the page already in front raises nothing.
#include <QTabWidget>

namespace qz {

class SSTab : public QTabWidget {
    Q_OBJECT
public:
    explicit SSTab(QWidget* parent = nullptr);

    // The page in front.
    int Tab() const;
    void setTab(int n);
    int Tabs() const;

    bool TabVisible(int n) const;
    void setTabVisible(int n, bool visible);
    QString TabCaption(int n) const;
    void setTabCaption(int n, const QString& caption);
    bool TabEnabled(int n) const;
    void setTabEnabled(int n, bool enabled);

signals:
    // PreviousTab: the page that was in front before the change.
    void Click(int PreviousTab);

private:
    int anterior_ = -1;
};

}  // namespace qz
