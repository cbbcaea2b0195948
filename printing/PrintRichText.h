#pragma once
// The rich-text printing class: the equipment form keeps one instance for
// printing the task list of its follow-up page. Made with no arguments.
namespace qz {

class PrintRichText {
public:
    PrintRichText() = default;
};

}  // namespace qz
