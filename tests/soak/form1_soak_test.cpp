// A long run of random use of the live window: after every action, the whole window is checked
// against what the action must have left. The run prints its seed; "--seed N" repeats it.

#include <cstdio>
#include <exception>
#include <memory>

#include <QApplication>
#include <QtTest>

#include "soak_driver.h"
#include "soak_options.h"
#include "ui/qt/form1.h"

namespace tavolix {

class Form1SoakTest : public QObject {
    Q_OBJECT

  public:
    explicit Form1SoakTest(testing::SoakOptions options) : options_(options) {}

  private slots:
    void randomUse() {
        TForm1 form;
        form.show();
        // The driver moves keyboard focus and checks hasFocus() after doing so, which can only
        // succeed in an active window, so the test stops here if activation fails.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        testing::SoakDriver driver(form, options_.seed);

        for (int action = 1; action <= options_.actions; ++action) {
            const QString problem = driver.Step();
            if (!problem.isEmpty()) {
                // The count in the repeat command is the number of the failing action, not the
                // configured total: a failure at action 57 of 20000 gives "--actions 57", and the
                // repeated run ends on that action.
                const testing::SoakOptions repeat{options_.seed, action};
                QFAIL(qPrintable(QStringLiteral("seed %1, action %2: %3\n  latest actions:%4\n"
                                                "  repeat with: %5")
                                     .arg(options_.seed)
                                     .arg(action)
                                     .arg(problem, driver.RecentActions(),
                                          QString::fromStdString(RepeatCommand(repeat)))));
            }
        }
    }

  private:
    testing::SoakOptions options_;
};

}  // namespace tavolix

int main(int argc, char* argv[]) {
    tavolix::testing::SoakOptions options{};
    try {
        // A bad option value ends the program with status 2 here, before any window exists.
        options = tavolix::testing::TakeSoakOptions(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "form1_soak_test: %s\n", error.what());
        return 2;
    }
    std::printf("soak: seed %llu, %d actions (repeat with: %s)\n",
                static_cast<unsigned long long>(options.seed), options.actions,
                tavolix::testing::RepeatCommand(options).c_str());
    // Flushed so that the seed is already in a redirected log if the process dies during the run.
    std::fflush(stdout);

    QApplication application(argc, argv);
    // Fixes the logical resolution at 96 DPI, so that text sizes do not follow the display's
    // settings.
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    tavolix::Form1SoakTest test(options);
    return QTest::qExec(&test, argc, argv);
}

#include "form1_soak_test.moc"
