#pragma once

#include "cli/batch_arguments.h"

namespace zelba::cli {

// Writes one picture per line of the list into the folder; reports each refused line on
// stderr and a summary on stdout. Returns the exit status: 0 when every line was
// written, 1 otherwise. With a report path, every line's outcome goes into that CSV file
// as well (batch_report.h), written whole once the run ends. An interruption
// or termination signal stops the run with only whole files written and ends the program by that
// signal.
int RunBatch(const BatchRequest& request);

}  // namespace zelba::cli
