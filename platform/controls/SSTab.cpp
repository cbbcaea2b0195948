/*
 * Wraps a Qt tab widget so that pages are addressed by number and each real change of page raises
 * Click with the page left behind. The member anterior_ keeps the page that was in front, and
 * currentChanged updates it.
 */
#include "platform/controls/SSTab.h"

#include <QTabBar>

namespace qz {

SSTab::SSTab(QWidget* parent) : QTabWidget(parent) {
    // No Click is raised when the page did not change or when either number is -1 (no page yet, or
    // none left).
    connect(this, &QTabWidget::currentChanged, this, [this](int actual) {
        const int previa = anterior_;
        anterior_ = actual;
        if (previa != actual && previa >= 0 && actual >= 0) emit Click(previa);
    });
}

int SSTab::Tab() const {
    return currentIndex();
}

void SSTab::setTab(int n) {
    // If no change has been seen yet, the page in front now becomes the previous page, so Click
    // still reports it.
    if (anterior_ < 0) anterior_ = currentIndex();
    setCurrentIndex(n);
}

int SSTab::Tabs() const {
    return count();
}

bool SSTab::TabVisible(int n) const {
    return isTabVisible(n);
}

void SSTab::setTabVisible(int n, bool visible) {
    QTabWidget::setTabVisible(n, visible);
}

QString SSTab::TabCaption(int n) const {
    return tabText(n);
}

void SSTab::setTabCaption(int n, const QString& caption) {
    setTabText(n, caption);
}

bool SSTab::TabEnabled(int n) const {
    return isTabEnabled(n);
}

void SSTab::setTabEnabled(int n, bool enabled) {
    QTabWidget::setTabEnabled(n, enabled);
}

}  // namespace qz
