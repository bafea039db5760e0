#!/usr/bin/env bash
# A private CUPS scheduler for the printing tests: everything it reads and
# writes lives in one folder, it listens on a socket in that folder only and
# its queues print into PDF files there. Nothing under /etc is used or changed.
#
#   test_cups.sh start FOLDER   start cupsd and add the queues; prints
#                               CUPS_SERVER=FOLDER/cups.sock on success
#   test_cups.sh stop FOLDER    stop the cupsd started for FOLDER
#
# Queues (A4 paper, generic PDF driver, each writing FOLDER/out/<queue>.pdf):
#   MorfelloTest    the default queue
#   MorfelloOther   a second queue, for choosing a printer other than the default
set -euo pipefail

readonly PPD=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd
readonly QUEUES=(MorfelloTest MorfelloOther)

fail() { echo "test_cups.sh: $*" >&2; exit 1; }

start() {
    local dir=$1
    local sbin
    sbin=$(command -v cupsd || echo /usr/sbin/cupsd)
    [ -x "$sbin" ] || fail "cupsd not found (install the cups-daemon package)"
    [ -r "$PPD" ] || fail "$PPD not found (install the cups-filters package)"
    command -v lpadmin >/dev/null || [ -x /usr/sbin/lpadmin ] || fail "lpadmin not found (install cups-client)"
    export PATH="$PATH:/usr/sbin"

    mkdir -p "$dir"/{spool/tmp,cache,state,log,out,ppd}
    # When cupsd runs as root its filters run as the "lp" user, which must
    # reach the PPD, the spool and the output folder.
    chmod 755 "$dir" "$dir"/{spool,cache,state,log,ppd}
    chmod 1777 "$dir/spool/tmp" "$dir/out"

    local socket="$dir/cups.sock"
    cat >"$dir/cupsd.conf" <<CONF
Listen $socket
LogLevel warn
Browsing No
WebInterface No
ErrorPolicy abort-job
MaxLogSize 0
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF
    cat >"$dir/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
SystemGroup $(id -gn)
CONF

    "$sbin" -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null >"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$dir/cupsd.pid"

    local i
    for i in $(seq 1 100); do
        [ -S "$socket" ] && break
        kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null ||
            fail "cupsd exited at start: $(cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null)"
        sleep 0.05
    done
    [ -S "$socket" ] || { stop "$dir"; fail "cupsd did not open $socket within 5 s"; }

    local q
    for q in "${QUEUES[@]}"; do
        lpadmin -h "$socket" -p "$q" -E -v "file://$dir/out/$q.pdf" -P "$PPD" -o PageSize=A4 2>"$dir/log/lpadmin.err" ||
            { stop "$dir"; fail "lpadmin could not add $q: $(cat "$dir/log/lpadmin.err")"; }
    done
    lpadmin -h "$socket" -d "${QUEUES[0]}" 2>"$dir/log/lpadmin.err" ||
        { stop "$dir"; fail "lpadmin could not make ${QUEUES[0]} the default: $(cat "$dir/log/lpadmin.err")"; }
    echo "CUPS_SERVER=$socket"
}

stop() {
    local dir=$1 pid
    [ -f "$dir/cupsd.pid" ] || return 0
    pid=$(cat "$dir/cupsd.pid")
    rm -f "$dir/cupsd.pid"
    # Nothing it holds needs an orderly end (its folder goes with it), and
    # an orderly one takes over a second.
    kill -KILL "$pid" 2>/dev/null || return 0
    # Gone, or dead and waiting for its new parent to collect it.
    for _ in $(seq 1 100); do
        case "$(ps -o stat= -p "$pid" 2>/dev/null)" in
            "" | Z*) return 0 ;;
        esac
        sleep 0.02
    done
}

case "${1:-}" in
    start) [ -n "${2:-}" ] || fail "usage: $0 start FOLDER"; start "$2" ;;
    stop) [ -n "${2:-}" ] || fail "usage: $0 stop FOLDER"; stop "$2" ;;
    *) fail "usage: $0 start|stop FOLDER" ;;
esac
