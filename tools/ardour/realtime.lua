-- Run in Ardour's GUI scripting window by try-realtime, with the arguments:
-- report file, step, then the step's own. The steps:
--   play SECONDS INTERVAL  puts the plug-in between two cycle probes on the
--                          track "Ondrix", rolls, and compares a phase without
--                          saves to one with a session save (which asks the
--                          plug-in for its state) every INTERVAL s; leaves
--                          the transport rolling
--   reset                  clears the probes' and Ardour's figures and returns
--   report LABEL NOTE      reports the figures since the reset, NOTE ending
--                          the last line
--   stop                   stops the transport
-- A step blocks the GUI thread while it runs (as a save does anyway), so
-- what needs the GUI meanwhile (opening the editor) goes between a reset and
-- a report. The play step starts the report, the others append to it; each
-- ends with the line "STEP done".
local path, step, arg1, arg2 = ...
local out = io.open (path, step == "play" and "w" or "a")
local function say (...) out:write (string.format (...), "\n") out:flush () end
local function fail (why) say ("FAIL %s", why) out:close () error (why, 0) end

local track = Session:route_by_name ("Ondrix")
if track:isnil () then fail ("no track named Ondrix") end

local function add (proc, what)
	if proc:isnil () then fail ("cannot make " .. what) end
	if track:add_processor_by_index (proc, -1, nil, true) ~= 0 then fail ("cannot add " .. what) end
	return proc
end

local function shm (p) return p:to_insert ():plugin (0):to_luaproc ():shmem () end

-- The gaps between cycle starts at the first probe show the engine's (and
-- the machine's) own jitter; the second probe times the plug-in in each cycle.
local before, plugin, after
if step == "play" then
	before = add (ARDOUR.LuaAPI.new_luaproc (Session, "Ondrix Cycle Probe"), "the first probe")
	plugin = add (ARDOUR.LuaAPI.new_plugin (Session, "ZOLT Ondrix", ARDOUR.PluginType.VST3, ""), "ZOLT Ondrix")
	after  = add (ARDOUR.LuaAPI.new_luaproc (Session, "Ondrix Cycle Probe"), "the second probe")
	ARDOUR.LuaAPI.set_processor_param (after, 0, 1)
else
	-- A later call: find them again, by the probes' roles.
	local i = 0
	while true do
		local proc = track:nth_processor (i)
		if proc:isnil () then break end
		local insert = proc:to_insert ()
		if not insert:isnil () then
			local lua = insert:plugin (0):to_luaproc ()
			if lua:isnil () then
				if proc:display_name () == "ZOLT Ondrix" then plugin = proc end
			elseif lua:name () == "Ondrix Cycle Probe" then
				if lua:shmem ():atomic_get_int (8) == 1 then before = proc else after = proc end
			end
		end
		i = i + 1
	end
	if not (before and plugin and after) then fail ("the probes or the plug-in are gone from the track") end
end
local insert = plugin:to_insert ()

local function reset ()
	for _, p in ipairs ({ before, after }) do shm (p):atomic_set_int (0, 1) end
	insert:clear_stats ()
	Session:reset_xrun_count ()
	ARDOUR.LuaAPI.usleep (100000)
end

local function report (label, note)
	local b, a = shm (before), shm (after)
	local g = function (m, i) return m:atomic_get_int (i) end
	local cycles = g (a, 1)
	if g (a, 14) ~= 1 then fail ("the second probe did not find the first") end
	say ("%-7s cycles %d of %d us; gap between cycle starts: mean %.0f us, largest %d us, over 2/4/8 periods %d/%d/%d",
		label, cycles, g (b, 2), 1000 * g (b, 7) / math.max (1, g (b, 1) - 1), g (b, 3), g (b, 4), g (b, 5), g (b, 6))
	say ("%-7s plug-in time per cycle (probes): mean %.1f us, largest %d us, over half a period %d, over a period %d, over 2 ms %d",
		label, 1000 * g (a, 13) / math.max (1, cycles), g (a, 10), g (a, 11), g (a, 12), g (a, 15))
	local late = {}
	for i = 0, math.min (g (a, 15), 4) - 1 do late[#late + 1] = string.format ("%.6f", g (a, 16 + i) / 1e6) end
	if #late > 0 then
		say ("%-7s cycles over 2 ms ended at (monotonic s, modulo 2^31 us): %s", label, table.concat (late, " "))
	end
	local ok, stats = insert:get_stats (0, 0, 0, 0)
	if ok then
		say ("%-7s plug-in time per cycle (Ardour): min %d us, mean %.1f us, max %d us", label, stats[1], stats[3], stats[2])
	end
	say ("%-7s Ardour xruns %d, %s", label, Session:get_xrun_count (), note)
end

local function phase (label, seconds, interval, saving)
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
	report (label, string.format ("saves %d, slowest save %.1f ms", saves, worst / 1000))
end

if step == "play" then
	local engine = Session:engine ()
	say ("engine: %s, %d samples at %d Hz; plug-in: %s", engine:current_backend_name (),
		Session:get_block_size (), Session:nominal_sample_rate (), plugin:display_name ())
	Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
	ARDOUR.LuaAPI.usleep (2000000)
	if not Session:transport_rolling () then fail ("the transport does not roll") end
	phase ("idle", arg1, arg2, false)
	phase ("saving", arg1, arg2, true)
elseif step == "reset" then
	if not Session:transport_rolling () then fail ("the transport stopped") end
	reset ()
elseif step == "report" then
	if not Session:transport_rolling () then fail ("the transport stopped") end
	report (arg1, arg2)
elseif step == "stop" then
	Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
else
	fail ("unknown step " .. tostring (step))
end
say ("%s done", step)
out:close ()
