// Documents shown by the desktop's own handler (the info document), beside the windows.
#pragma once

#include <string>

namespace platform {

class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;

    // Opens a document with the desktop's handler without waiting for it; false at once when it
    // is not a readable regular file or no opener could be started. An opener that ends
    // reporting failure later, however much later, arrives as a HostEvent::DocumentFailed.
    virtual bool openDocument(const std::string& path) = 0;
};

} // namespace platform
