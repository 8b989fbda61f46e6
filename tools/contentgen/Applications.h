#pragma once

namespace Contentgen {

class Output;

// The icons of the games the cross-promotion tiles advertise, "Applications/<package>".
void WriteApplications(Output& out);

}  // namespace Contentgen
