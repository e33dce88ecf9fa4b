#!/bin/sh
# CPU per frame of the window game at 60 fps (window.maxFps=60; FPS=N for
# another rate), on a virtual display:
#   [MODE=play|menu|battle] bench/window_frames.sh [binary, default build-rel/tankfall] [seconds, default 20] [runs, default 5]
# MODE=play (default): the bot plays (menus, battles); menu: the main menu left
# alone (a player who finished the tutorials reading it); battle: the bot in a
# campaign battle (stage 20, time limit past the run). The game runs in a 540x960
# window under Xvfb. For each run it prints the game's own CPU (user + system,
# its GL driver threads included) and the X server's, each in ms per frame of
# the game loop, then the medians. Needs xvfb-run; measures CPU time, not wall
# time, so a busy machine moves it little.
set -eu
BIN="${1:-build-rel/tankfall}"
SECS="${2:-20}"
RUNS="${3:-5}"
# FPS=game: the game's own rate (90; for builds without window.maxFps)
FPS="${FPS:-60}"
MODE="${MODE:-play}"
CAP=""
[ "$FPS" = game ] || CAP="--set window.maxFps=$FPS"
case "$MODE" in
  play) CAP="$CAP --autoplay --set autoplay.battles=10000" ;;
  menu) CAP="$CAP --scene MainScene --set tutorial.done=1" ;;
  battle) CAP="$CAP --scene InGame --autoplay --set tutorial.done=1 --set autoplay.stage=20 --set battle.timeLimit=3600" ;;
  *) echo "MODE is play, menu or battle" >&2; exit 2 ;;
esac
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
run_once() {
  # Inside the virtual display: the game's CPU from its own rusage, the server's from /proc.
  xvfb-run -a -s '-screen 0 720x1280x24' sh -c '
    xpid=$(pgrep -f "Xvfb $DISPLAY " | head -n 1)
    before=$(awk "{print \$14+\$15}" /proc/$xpid/stat)
    /usr/bin/time -o "$2/time" -f "CPU %U %S" "$0" --seconds "$1" --data-dir "$2" $3 \
      >"$2/summary" 2>"$2/log" || true
    out=$(tail -n 1 "$2/time")
    after=$(awk "{print \$14+\$15}" /proc/$xpid/stat)
    frames=$(sed -n "s/.*\"frames\":\([0-9]*\).*/\1/p" "$2/summary")
    tick=$(getconf CLK_TCK)
    echo "$out" | awk -v f="$frames" -v xb="$before" -v xa="$after" -v t="$tick" \
      "{ printf \"%d frames  game %.2f ms/frame  X server %.2f ms/frame\n\", f, (\$2+\$3)*1000/f, (xa-xb)*1000/t/f }"
  ' "$BIN" "$SECS" "$DATA" "$CAP"
}
results=""
i=0
while [ "$i" -lt "$RUNS" ]; do
  rm -rf "$DATA"/*
  line=$(SDL_AUDIODRIVER=dummy run_once)
  echo "$line"
  results="$results$line
"
  i=$((i + 1))
done
median() { sort -n | awk '{ v[NR]=$1 } END { print v[int((NR+1)/2)] }'; }
game=$(printf '%s' "$results" | awk '{print $4}' | median)
xserver=$(printf '%s' "$results" | awk '{print $8}' | median)
echo "median ($MODE): game $game ms/frame, X server $xserver ms/frame ($RUNS runs)"
