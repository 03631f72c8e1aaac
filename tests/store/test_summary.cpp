#include <QTest>
class TestSummary : public QObject { Q_OBJECT private slots: void nothing() {} };
QTEST_GUILESS_MAIN(TestSummary)
#include "test_summary.moc"
