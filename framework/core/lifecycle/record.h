// Record: the time stamp of the framework's log lines.
#pragma once

namespace GE::Logging {

struct Record {
    // The engine's scaled game clock at the start of this frame, rounded to 3 decimals (halves to
    // the even neighbour, in double precision) and narrowed back to a float.
    static float Time();
};

}  // namespace GE::Logging
