// Client.cfg and ReportOpt.cfg as decoded texts: the monitor server's name
// and port, the report's level and lessons.
#include "fuzz_support.h"
#include "monitor/monitor_link.h"
#include "report/report_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tq;
    const QString text = tqfuzz::TextOf(data, size);

    const ClientConfig cfg = ParseClientConfig(text);
    TQ_FUZZ_CHECK(cfg.found == !text.isEmpty());
    const int port = PortNumber(cfg.port);
    TQ_FUZZ_CHECK(port >= 0 && port <= 65535);

    const ReportOptions o = ParseReportOptions(text);
    TQ_FUZZ_CHECK(!o.lessons[0]);
    bool any = false;
    for (int n = 1; n <= kLessonCount; ++n) any = any || o.lessons[static_cast<size_t>(n)];
    TQ_FUZZ_CHECK(any == o.fLessonLines);
    // What is written reads back the same.
    const ReportOptions again = ParseReportOptions(ReportOptionsText(o.level, o.lessons));
    TQ_FUZZ_CHECK(again.lessons == o.lessons);
    const int lesson = LessonNumberOf(text);
    TQ_FUZZ_CHECK(lesson >= 0 && lesson <= kLessonCount);
    return 0;
}
