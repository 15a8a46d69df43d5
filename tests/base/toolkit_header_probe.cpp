// Built only by the test "ToolkitHeadersStopTheCoreBuild": a source of a
// toolkit-free target that includes a toolkit header must not compile.
#include <FL/Fl.H>

int main()
{
    return Fl::version() > 0 ? 0 : 1;
}
