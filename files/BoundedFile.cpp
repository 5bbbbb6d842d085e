/*
 * Opens the file once and makes its checks on that descriptor, so what was checked is also what
 * gets read. The size from fstat sets the buffer, and the loop reads until the file ends or the
 * buffer is full. A failure leaves the caller's block empty; success leaves it sized to the bytes
 * read.
 */
#include "files/BoundedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolm
{

namespace
{
    // Closes the descriptor on every return path; a failed open leaves a negative value and
    // nothing to close.
    struct Descriptor
    {
        explicit Descriptor (int f) noexcept : fd (f) {}
        ~Descriptor()
        {
            if (fd >= 0)
                ::close (fd);
        }

        const int fd;
        JUCE_DECLARE_NON_COPYABLE (Descriptor)
    };

    // "1 MIB", "64 KIB", "100 BYTES": the limit as the status line shows it.
    juce::String sizeText (juce::int64 bytes)
    {
        constexpr juce::int64 kib = 1024, mib = 1024 * kib;

        // Only whole multiples take a larger unit: 1048576 gives "1 MIB", but 1536 stays "1536
        // BYTES".
        if (bytes >= mib && bytes % mib == 0)
            return juce::String (bytes / mib) + " MIB";

        if (bytes >= kib && bytes % kib == 0)
            return juce::String (bytes / kib) + " KIB";

        return juce::String (bytes) + " BYTES";
    }
} // namespace

juce::Result readRegularFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& bytes)
{
    bytes.reset();

    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const Descriptor in (::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));

    if (in.fd < 0)
        return juce::Result::fail ("THE FILE CANNOT BE OPENED");

    struct stat info {};

    if (::fstat (in.fd, &info) != 0 || ! S_ISREG (info.st_mode))
        return juce::Result::fail ("NOT A REGULAR FILE");

    if ((juce::int64) info.st_size > maxBytes)
        return juce::Result::fail ("THE FILE IS LARGER THAN " + sizeText (maxBytes));

    // One byte more than fstat gave, to notice a file that grew since.
    bytes.setSize ((size_t) info.st_size + 1);
    size_t filled = 0;

    // One read may deliver less than asked, so reading goes on from what is already filled.
    while (filled < bytes.getSize())
    {
        const auto got = ::read (in.fd, static_cast<char*> (bytes.getData()) + filled, bytes.getSize() - filled);

        if (got < 0 && errno == EINTR)
            continue;

        if (got < 0)
        {
            bytes.reset();
            return juce::Result::fail ("THE FILE CANNOT BE READ");
        }

        if (got == 0)
            break;

        filled += (size_t) got;
    }

    // For a size of 10 the buffer holds 11 bytes, and an eleventh byte read means growth.
    if (filled > (size_t) info.st_size)
    {
        bytes.reset();
        return juce::Result::fail ("THE FILE CHANGED WHILE IT WAS READ");
    }

    // Drops the spare byte; a file that shrank is accepted at its shorter length.
    bytes.setSize (filled);
    return juce::Result::ok();
}

} // namespace tolm
