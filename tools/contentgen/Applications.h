#pragma once
// The icons of the other games the cross-promotion tiles show.

namespace Contentgen {

class Output;

// The icons of the games the cross-promotion tiles advertise, "Applications/<package>".
void WriteApplications(Output& out);

}  // namespace Contentgen
