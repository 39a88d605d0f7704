// The plan kind of the current field: byte 4528 of the project settings record, which a
// read-only project keeps in its copy beside the current field. 2, the electrical plans,
// is the kind for which the shell offers its page modules; a record that never had the
// byte set holds 0, which counts as 2.
#pragma once

#include <cstdint>

namespace modulekit {

constexpr uint8_t kFieldPlanKindElectrical = 2;
constexpr uint8_t FieldPlanKindOf(uint8_t stored) { return stored ? stored : kFieldPlanKindElectrical; }

}  // namespace modulekit
