#pragma once
// The composition root: hands the lower layers the classes of every layer (the class registry's
// tables, the system library's managers). Called once before any library is read: by main, and by
// the test and benchmark fixtures.

namespace qm {

void Compose();

}  // namespace qm
