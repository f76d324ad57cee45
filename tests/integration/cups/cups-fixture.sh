#!/usr/bin/env bash
# A private CUPS server for the integration tests.
#
#   cups-fixture.sh start <dir> <port> <queue>...   queue: Name or Name:default
#   cups-fixture.sh stop <dir>
#   cups-fixture.sh add-queue <dir> <queue>
#   cups-fixture.sh remove-queue <dir> <name>
#   cups-fixture.sh pause <dir> | resume <dir>     stop / continue the server
#   cups-fixture.sh reject <dir> <name> | accept <dir> <name>
#
# Everything the server reads or writes lives under <dir>; it listens on
# 127.0.0.1:<port> and on the local socket <dir>/cupsd.sock only, and never
# touches the machine's own CUPS (/etc/cups, /var/spool/cups, /run/cups).
# Anyone may print and query; only the user who started it may administer
# it (add, change or delete queues, accept or reject jobs, change cupsd.conf),
# proven by the peer credentials of the local socket, which this script uses.
#
# Run by root, cupsd runs filters as "lp" (our backend as root); run by
# another user, it runs everything as that user.
#
# Queues: a queue named like a PPD in ppd/ (beside this script) is set up with
# that PPD; any other queue is raw (no PPD, no filters), so the backend
# receives the document exactly as the client sent it. The PPD queues take
# PDF, run it through pdftopdf (the page handling a real PDF printer gets)
# and hand its output to the backend unchanged. Margins are printable-area
# edges, from the sheet's edges:
#   LetterMargins  default US Letter (612 x 792 pt): left 0.25 in, top 0.5 in,
#                  right 0.375 in, bottom 0.625 in
#   A4Margins      default A4 (595 x 842 pt): left 0.5 in, top 0.25 in,
#                  right 0.25 in, bottom 0.375 in
# Both also offer US Letter, A4 and US Legal with their queue's margins.
#
# pause stops the server with SIGSTOP: it accepts connections but answers
# nothing until resume (SIGCONT). reject and accept switch whether a queue
# takes new jobs (cupsreject, cupsaccept).
#
# Layout of <dir>:
#   sbin/cupsd    a copy of the system's cupsd: the distribution's AppArmor
#                 profile is bound to /usr/sbin/cupsd and only allows the
#                 system's paths, so the copy runs unconfined
#   bin/          ServerBin: links to /usr/lib/cups/*, plus backend/ holding
#                 only our tallyver-spool backend
#   etc/          ServerRoot (cupsd.conf, cups-files.conf, printers.conf)
#   cache/ state/ spool/ log/
#   out/<queue>/  job-<id>.pdf and job-<id>.args stored by the backend
#   client/       CUPS_SERVERROOT for clients: client.conf, no lpoptions
#   home/         HOME for clients, so no ~/.cups/lpoptions default leaks in
#   cupsd.sock    the local socket
#   cupsd.pid port
# <dir> becomes a link to a folder under /tmp when its own path is too long
# for the local socket or user lp (who runs the PPD queues' filters) may not
# enter it.
set -euo pipefail
umask 022

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd -P)
system_cupsd=/usr/sbin/cupsd
# lpadmin, cupsaccept and cupsreject live in /usr/sbin on Debian, which a
# normal user's PATH lacks.
export PATH="$PATH:/usr/local/sbin:/usr/sbin:/sbin"
system_serverbin=/usr/lib/cups

die() { echo "cups-fixture: $*" >&2; exit 1; }

usage() {
    sed -n '4,9p' "${BASH_SOURCE[0]}" | sed 's/^# *//' >&2
    exit 2
}

# Client tools talk to the private server only, with no user or system
# defaults from the machine (lpoptions, client.conf, LPDEST, PRINTER). This
# script administers the server, so it goes through the local socket, where
# the server knows who is asking; the tests use TCP.
use_server() {
    local dir=$1
    [ -f "$dir/port" ] || die "no server set up in $dir"
    tcp_server="127.0.0.1:$(<"$dir/port")"
    export CUPS_SERVER="$dir/cupsd.sock"
    export CUPS_SERVERROOT="$dir/client"
    export HOME="$dir/home"
    export LC_ALL=C
    unset LPDEST PRINTER CUPS_ENCRYPTION CUPS_USER
}

running_pid() {
    local dir=$1 pid
    [ -f "$dir/cupsd.pid" ] || return 1
    pid=$(<"$dir/cupsd.pid")
    [[ $pid =~ ^[0-9]+$ ]] || return 1
    # Only a cupsd started from this fixture counts; a stale pid may be reused.
    [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$dir/sbin/cupsd" ] || return 1
    echo "$pid"
}

port_in_use() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

add_queue() {
    local dir=$1 spec=$2 name model=()
    name=${spec%%:*}
    [[ $name =~ ^[A-Za-z0-9_-]+$ ]] || die "bad queue name '$name'"
    [[ $spec == "$name" || $spec == "$name:default" ]] || die "bad queue spec '$spec'"
    mkdir -p "$dir/out/$name"
    # Without a PPD the queue is raw: no filters.
    if [ -f "$here/ppd/$name.ppd" ]; then
        model=(-P "$here/ppd/$name.ppd")
    fi
    lpadmin -p "$name" -E -v "tallyver-spool:/$name" "${model[@]}" -o printer-is-shared=false \
        || die "lpadmin could not add queue $name"
    if [ "$spec" = "$name:default" ]; then
        lpadmin -d "$name" || die "lpadmin could not make $name the default"
    fi
}

write_config() {
    local dir=$1 port=$2 user user_line="" admin_ops job_ops
    user=$(id -un)
    # Not root: cupsd cannot switch users, so it runs filters and backends
    # as the caller.
    if [ "$(id -u)" -ne 0 ]; then
        user_line="User $user
Group $(id -gn)"
    fi

    cat > "$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
ServerBin $dir/bin
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
CacheDir $dir/cache
StateDir $dir/state
RequestRoot $dir/spool
TempDir $dir/spool/tmp
ServerKeychain $dir/etc/ssl
CreateSelfSignedCerts no
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/etc/printcap
SystemGroup root
PeerCred on
$user_line
EOF

    # Anyone on this machine may print and query; only the user who started
    # the server may administer it (queues, defaults, cupsd.conf). That user
    # proves who they are by the peer credentials of the local socket; over
    # TCP nobody can, since no password is ever given.
    admin_ops="CUPS-Add-Modify-Printer CUPS-Delete-Printer CUPS-Add-Modify-Class CUPS-Delete-Class
    CUPS-Set-Default CUPS-Get-Devices Pause-Printer Resume-Printer Enable-Printer Disable-Printer
    Pause-Printer-After-Current-Job Hold-New-Jobs Release-Held-New-Jobs Deactivate-Printer
    Activate-Printer Restart-Printer Shutdown-Printer Startup-Printer Promote-Job
    Schedule-Job-After Cancel-Jobs CUPS-Accept-Jobs CUPS-Reject-Jobs"
    job_ops="Send-Document Send-URI Hold-Job Release-Job Restart-Job Purge-Jobs Set-Job-Attributes
    Create-Job-Subscription Renew-Subscription Cancel-Subscription Get-Notifications Reprocess-Job
    Cancel-Current-Job Suspend-Current-Job Resume-Job Cancel-My-Jobs Close-Job CUPS-Move-Job
    CUPS-Get-Document Cancel-Job CUPS-Authenticate-Job"
    cat > "$dir/etc/cupsd.conf" <<EOF
Listen 127.0.0.1:$port
Listen $dir/cupsd.sock
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
DefaultAuthType Basic
DefaultEncryption Never
LogLevel info
MaxLogSize 0
PreserveJobFiles No
# A failing job must not stop the queue for the tests that follow.
ErrorPolicy abort-job
<Location />
  Order allow,deny
</Location>
<Location /admin>
  AuthType Default
  Require user $user
  Order allow,deny
</Location>
<Location /admin/conf>
  AuthType Default
  Require user $user
  Order allow,deny
</Location>
<Location /admin/log>
  AuthType Default
  Require user $user
  Order allow,deny
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit Create-Job Print-Job Print-URI Validate-Job>
    Order deny,allow
  </Limit>
  <Limit $(echo $job_ops)>
    Require user @OWNER $user
    Order deny,allow
  </Limit>
  <Limit $(echo $admin_ops)>
    AuthType Default
    Require user $user
    Order deny,allow
  </Limit>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

    cat > "$dir/client/client.conf" <<EOF
ServerName 127.0.0.1:$port
Encryption Never
EOF
}

setup_serverbin() {
    local dir=$1 entry
    mkdir -p "$dir/bin/backend"
    for entry in "$system_serverbin"/*; do
        case ${entry##*/} in
            backend|backend-available) ;;
            *) ln -s "$entry" "$dir/bin/${entry##*/}" ;;
        esac
    done
    # Mode 0700: a root cupsd runs a backend that only root may run as root,
    # so it can write the job under out/ whoever owns the build tree; a cupsd
    # run by another user runs it as that user, the owner.
    install -m 0700 "$here/tallyver-spool" "$dir/bin/backend/tallyver-spool"
}

cmd_start() {
    [ $# -ge 3 ] || usage
    local dir=$1 port=$2 spec pid tries
    shift 2
    if ! [[ $port =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
        die "bad port '$port'"
    fi
    command -v "$system_cupsd" >/dev/null || die "$system_cupsd missing (install cups-daemon)"
    command -v lpadmin >/dev/null || die "lpadmin missing (install cups-client)"
    local link=$dir
    # A link left by an earlier run whose folder has gone is made anew below.
    if [ -L "$link" ] && [ ! -d "$link" ]; then rm -f "$link"; fi
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd -P)
    # A server left over from an aborted run of this fixture goes first.
    cmd_stop "$dir"
    # A local socket's path holds at most 107 bytes, and the filters of the PPD queues run as lp
    # and read the job and the PPD under <dir>. A build tree too deep for the one, or in a folder
    # lp may not enter (root's home), gets the server's folder under /tmp instead, linked from
    # where the tests look for it.
    if [ "${#dir}" -gt 96 ] || { [ "$(id -u)" -eq 0 ] &&
        ! setpriv --reuid=lp --regid=lp --clear-groups test -x "$dir"; }; then
        local short
        short=$(mktemp -d /tmp/tallyver-cups.XXXXXX) || die "cannot make a folder under /tmp"
        chmod 755 "$short"
        rm -rf "${link:?}"
        ln -s "$short" "$link" || die "cannot link $link to $short"
        dir=$short
    fi
    if port_in_use "$port"; then
        die "port $port on 127.0.0.1 is already in use; pick another with -DTALLYVER_CUPS_PORT=<port>"
    fi

    rm -rf "${dir:?}"/{sbin,bin,etc,cache,state,spool,log,out,client,home} "$dir/port" "$dir/cupsd.sock"
    mkdir -p "$dir"/{sbin,etc/ppd,etc/ssl,cache,state,spool/tmp,log,out,client,home}
    cp "$system_cupsd" "$dir/sbin/cupsd"
    setup_serverbin "$dir"
    write_config "$dir" "$port"
    echo "$port" > "$dir/port"

    # Own session, so stop can end cupsd and anything it started as one group;
    # no descriptor of ours stays open in it, so CTest does not wait for it.
    setsid "$dir/sbin/cupsd" -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" \
        </dev/null >"$dir/log/cupsd.out" 2>&1 &
    pid=$!
    echo "$pid" > "$dir/cupsd.pid"

    use_server "$dir"
    for ((tries = 0; ; tries++)); do
        if ! kill -0 "$pid" 2>/dev/null; then
            cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
            rm -f "$dir/cupsd.pid"
            die "cupsd exited during start-up (log above)"
        fi
        [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ] && break
        if [ "$tries" -ge 200 ]; then
            tail -n 30 "$dir/log/error_log" >&2 2>/dev/null || true
            cmd_stop "$dir"
            die "cupsd did not answer on $CUPS_SERVER within 20 s"
        fi
        sleep 0.1
    done

    for spec in "$@"; do
        add_queue "$dir" "$spec"
    done
    echo "cups-fixture: cupsd $pid on $tcp_server, queues: $(lpstat -e | tr '\n' ' ')"
    echo "cups-fixture: default: $(lpstat -d)"
}

# Sends a signal to the process group led by <pid> and waits up to <tenths>
# of a second for all of it to end.
end_group() {
    local pid=$1 signal=$2 tenths=$3 tries
    kill "-$signal" -- "-$pid" 2>/dev/null || true
    for ((tries = 0; tries < tenths; tries++)); do
        kill -0 -- "-$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

cmd_stop() {
    [ $# -eq 1 ] || usage
    local dir=$1 pid
    [ -d "$dir" ] || return 0
    dir=$(cd "$dir" && pwd -P)
    if ! pid=$(running_pid "$dir"); then
        rm -f "$dir/cupsd.pid"
        return 0
    fi
    # cupsd leads its own process group (see start): end the whole group.
    # A paused server acts on SIGTERM only once it runs again.
    kill -CONT -- "-$pid" 2>/dev/null || true
    if ! end_group "$pid" TERM 100; then
        echo "cups-fixture: cupsd $pid ignored SIGTERM, killing" >&2
        end_group "$pid" KILL 50 || die "processes of cupsd $pid still running"
    fi
    rm -f "$dir/cupsd.pid"
    echo "cups-fixture: stopped cupsd $pid"
}

# add-queue, remove-queue, reject and accept act on a server this fixture
# is running.
cmd_queue() {
    [ $# -eq 3 ] || usage
    local action=$1 dir
    dir=$(cd "$2" && pwd -P)
    running_pid "$dir" >/dev/null || die "no server running in $dir"
    use_server "$dir"
    case $action in
        add-queue) add_queue "$dir" "$3" ;;
        remove-queue) lpadmin -x "$3" || die "lpadmin could not remove queue $3" ;;
        reject) cupsreject "$3" || die "cupsreject could not stop queue $3 taking jobs" ;;
        accept) cupsaccept "$3" || die "cupsaccept could not let queue $3 take jobs" ;;
    esac
}

# pause and resume stop and continue cupsd itself; the processes it started
# (filters, backends) are left alone.
cmd_signal() {
    [ $# -eq 2 ] || usage
    local action=$1 dir pid
    dir=$(cd "$2" && pwd -P)
    pid=$(running_pid "$dir") || die "no server running in $dir"
    case $action in
        pause) kill -STOP "$pid" || die "could not stop cupsd $pid" ;;
        resume) kill -CONT "$pid" || die "could not continue cupsd $pid" ;;
    esac
}

[ $# -ge 1 ] || usage
command=$1
shift
case $command in
    start) cmd_start "$@" ;;
    stop) cmd_stop "$@" ;;
    add-queue | remove-queue | reject | accept) cmd_queue "$command" "$@" ;;
    pause | resume) cmd_signal "$command" "$@" ;;
    *) usage ;;
esac
