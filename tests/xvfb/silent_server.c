/* A display that never answers: listens at the Unix socket given (a path, or "@name" for an
   abstract one), takes every connection and says nothing on it; notes each one on stdout. */
#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2 || strlen(argv[1]) >= sizeof(((struct sockaddr_un*)0)->sun_path)) {
        fprintf(stderr, "usage: silent_server PATH|@NAME\n");
        return 2;
    }
    struct sockaddr_un addr;
    memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    const size_t n = strlen(argv[1]);
    memcpy(addr.sun_path, argv[1], n);
    if (argv[1][0] == '@') addr.sun_path[0] = '\0';
    const socklen_t len = (socklen_t)(offsetof(struct sockaddr_un, sun_path) + n + (argv[1][0] == '@' ? 0 : 1));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || bind(fd, (struct sockaddr*)&addr, len) != 0 || listen(fd, 16) != 0) {
        perror("silent_server");
        return 1;
    }
    printf("listening\n");
    fflush(stdout);
    for (;;) {
        const int c = accept(fd, NULL, NULL);
        if (c < 0) continue;
        printf("accepted\n"); /* and kept open, unanswered */
        fflush(stdout);
    }
}
