/* queue.h -- a bounded queue of jobs shared by the worker threads of the print spooler.
   Every operation takes the queue's lock itself; none may be called with it held. */
#ifndef SPOOL_QUEUE_H
#define SPOOL_QUEUE_H 1

#include <stddef.h>
#include <pthread.h>

#define QUEUE_DEFAULT_CAPACITY 64   /* jobs, before producers block */
#define QUEUE_NAME_MAX 255
#define QUEUE_FLAG_URGENT 0x0001 /* taken before every job
                                    without the flag */
#define QUEUE_FLAG_HOLD   0x0002

struct queue_job {
    unsigned long id;                 /* given by queue_push, never reused */
    char name[QUEUE_NAME_MAX + 1];    /* "printer:document", as the client gave it */
    unsigned int flags;
    double submitted;                 /* seconds since the epoch, 1.5e9 or so */
};

struct queue {
    pthread_mutex_t lock;
    pthread_cond_t not_empty, not_full;
    size_t head, count, capacity;
    struct queue_job *jobs;
};

/* Makes a queue for CAPACITY jobs (QUEUE_DEFAULT_CAPACITY when 0).  Returns 0, or -1 with errno set. */
extern int queue_init (struct queue *__q, size_t __capacity);

/* Adds a copy of JOB, waiting while the queue is full; the new job's id goes to *ID when ID is not NULL.  */
extern int queue_push (struct queue *__q, const struct queue_job *__job, unsigned long *__id);

/* Takes the oldest job (an urgent one first) into *JOB, waiting while the queue is empty.
   Returns 0, or -1 when the queue was shut down meanwhile. */
extern int queue_pop (struct queue *__q, struct queue_job *__job);

extern void queue_shutdown (struct queue *__q);   /* wakes every waiter; later pushes fail */

#endif /* SPOOL_QUEUE_H */
