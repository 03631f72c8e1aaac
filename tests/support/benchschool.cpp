#include "support/benchschool.h"

#include "shell/scriptedplatform.h"
#include "store/session.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::test {

QString openBenchSchool() {
    const QString folder = qEnvironmentVariable("ORDAVIA_BENCH_FOLDER");
    if (folder.isEmpty()) return {};
    resetSession();
    openLocal(folder);
    openData(folder + u"/DATA"_s);
    usedata();
    ScriptedPlatform::install();
    return folder;
}

}  // namespace ordavia::test
