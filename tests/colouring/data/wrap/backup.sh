#!/bin/sh
# Copies the day's archives to the backup host and keeps the last fourteen of them there.
set -e

HOST=${BACKUP_HOST:-backup.example.jp}
KEEP=14
STAMP=`date +%Y%m%d`
LOG="/var/log/backup-$STAMP.log"   # one log per day, rotated by the system's own job

if [ $# -lt 1 ]; then
    echo "usage: $0 directory [directory ...]" >&2
    exit 1
fi

for dir in "$@"; do
    name=$(basename "$dir")
    tar czf "/tmp/$name-$STAMP.tar.gz" -C "$dir" . 2>>"$LOG" || { echo "tar of $dir failed, see $LOG"; exit 2; }
    scp -q "/tmp/$name-$STAMP.tar.gz" "$HOST:archives/" && rm -f "/tmp/$name-$STAMP.tar.gz"
done

# Old archives: everything but the newest $KEEP of each name goes; names are listed newest first.
ssh "$HOST" 'cd archives && ls -1t | awk -F- "{ n[\$1]++; if (n[\$1] > '"$KEEP"') print }" | xargs -r rm -f'
case "$1" in
    -q|--quiet) ;;
    *) echo "backup of $# directories to $HOST done at `date '+%H:%M'`; kept $KEEP archives each" ;;
esac
exit 0
