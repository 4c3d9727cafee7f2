// Holds a file as a file server holds one it has lent out: with a write lease, which makes
// every other open of the file wait, or fail at once when it asks not to wait, until the lease
// is given up. Given the file and the milliseconds to hold it; says "retido" once it holds it,
// and gives it up when the time is over, whoever asked for it meanwhile.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc < 3)
        return 2;
    // The system tells a lease holder by a signal that someone waits for the file; the holder
    // here keeps it all the same, for the time it was given.
    std::signal(SIGIO, SIG_IGN);
    const int fd = ::open(argv[1], O_RDWR | O_CLOEXEC);
    if (fd < 0 || ::fcntl(fd, F_SETLEASE, F_WRLCK) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::puts("retido");
    std::fflush(stdout);
    ::usleep(static_cast<useconds_t>(std::atoi(argv[2])) * 1000);
    ::fcntl(fd, F_SETLEASE, F_UNLCK);
    ::close(fd);
    return 0;
}
