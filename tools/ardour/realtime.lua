-- Run in Ardour's GUI scripting window by try-realtime, with the arguments:
-- report file, seconds per phase, save interval (s). Puts the plug-in between
-- two cycle probes on the track "Ondrix", rolls, and compares a phase without
-- saves to one with a session save (which asks the plug-in for its state)
-- every interval. Blocks the GUI thread throughout, as a save does anyway.
local path, seconds, interval = ...
local out = io.open (path, "w")
local function say (...) out:write (string.format (...), "\n") out:flush () end
local function fail (why) say ("FAIL %s", why) out:close () error (why, 0) end

local track = Session:route_by_name ("Ondrix")
if track:isnil () then fail ("no track named Ondrix") end

local function add (proc, what)
	if proc:isnil () then fail ("cannot make " .. what) end
	if track:add_processor_by_index (proc, -1, nil, true) ~= 0 then fail ("cannot add " .. what) end
	return proc
end

-- The gaps between cycle starts at the first probe show the engine's (and
-- the machine's) own jitter; the second probe times the plug-in in each cycle.
local before = add (ARDOUR.LuaAPI.new_luaproc (Session, "Ondrix Cycle Probe"), "the first probe")
local plugin = add (ARDOUR.LuaAPI.new_plugin (Session, "ZOLT Ondrix", ARDOUR.PluginType.VST3, ""), "ZOLT Ondrix")
local after  = add (ARDOUR.LuaAPI.new_luaproc (Session, "Ondrix Cycle Probe"), "the second probe")
ARDOUR.LuaAPI.set_processor_param (after, 0, 1)
local insert = plugin:to_insert ()

local engine = Session:engine ()
say ("engine: %s, %d samples at %d Hz; plug-in: %s", engine:current_backend_name (),
	Session:get_block_size (), Session:nominal_sample_rate (), plugin:display_name ())

Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep (2000000)
if not Session:transport_rolling () then fail ("the transport does not roll") end

local function shm (p) return p:to_insert ():plugin (0):to_luaproc ():shmem () end

local function reset ()
	for _, p in ipairs ({ before, after }) do shm (p):atomic_set_int (0, 1) end
	insert:clear_stats ()
	Session:reset_xrun_count ()
	ARDOUR.LuaAPI.usleep (100000)
end

local function report (label, saves, worst_save)
	local b, a = shm (before), shm (after)
	local g = function (m, i) return m:atomic_get_int (i) end
	local cycles = g (a, 1)
	if g (a, 14) ~= 1 then fail ("the second probe did not find the first") end
	say ("%-7s cycles %d of %d us; gap between cycle starts: mean %.0f us, largest %d us, over 2/4/8 periods %d/%d/%d",
		label, cycles, g (b, 2), 1000 * g (b, 7) / math.max (1, g (b, 1) - 1), g (b, 3), g (b, 4), g (b, 5), g (b, 6))
	say ("%-7s plug-in time per cycle (probes): mean %.1f us, largest %d us, over half a period %d, over a period %d",
		label, 1000 * g (a, 13) / math.max (1, cycles), g (a, 10), g (a, 11), g (a, 12))
	local ok, stats = insert:get_stats (0, 0, 0, 0)
	if ok then
		say ("%-7s plug-in time per cycle (Ardour): min %d us, mean %.1f us, max %d us", label, stats[1], stats[3], stats[2])
	end
	say ("%-7s Ardour xruns %d, saves %d, slowest save %.1f ms", label, Session:get_xrun_count (), saves, worst_save / 1000)
end

local function phase (label, saving)
	reset ()
	local start = ARDOUR.LuaAPI.monotonic_time ()
	local saves, worst = 0, 0
	while ARDOUR.LuaAPI.monotonic_time () - start < seconds * 1e6 do
		if saving then
			local t = ARDOUR.LuaAPI.monotonic_time ()
			Session:save_state ("", false, false, false, false, false)
			worst = math.max (worst, ARDOUR.LuaAPI.monotonic_time () - t)
			saves = saves + 1
		end
		ARDOUR.LuaAPI.usleep (math.floor (interval * 1e6))
	end
	report (label, saves, worst)
end

phase ("idle", false)
phase ("saving", true)
Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
say ("done")
out:close ()
