// The view's slots over the report rate: send one of the four rates, read
// the stored drop-down index, and give the drop-down its labels.
#include "my_qquick_view.h"

#include "device/mouse_protocol.h"
#include "report_rate.h"
#include "store/config_store.h"

#include <QDebug>

void myQQuickView::mouseSetReportRate(uchar rate)
{
    const auto protocol = this->protocol();
    if (!protocol)
        return;
    if (!ReportRate::isRate(rate)) {
        qDebug() << "mouseSetReportRate: no report interval" << rate << "ms - nothing sent";
        return;
    }
    protocol->setReportRate(rate);
}

int myQQuickView::getReportRateIndex()
{
    const QVariant stored = m_store->getData(QStringLiteral("mouse/reportRate"), false);
    const int index = ReportRate::indexOfStored(stored);
    if (stored.isValid() && stored.toString() != QString::number(index))
        qDebug() << "getReportRateIndex: stored index" << stored.toString() << "- using" << index;
    return index;
}

int myQQuickView::reportRateOfIndex(int index)
{
    return ReportRate::valueOfIndex(index);
}

QStringList myQQuickView::reportRateLabels()
{
    return ReportRate::labels();
}
